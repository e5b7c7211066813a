#pragma once

#include "services/AppServicesPackage.h"
#include "services/MobileAdsPackage.h"

// The desktop stands in for both launch packages: the simulated ad networks need nothing
// started, and every dependency of the app services is built into the game. Both answer at
// once, on the main thread.
class DesktopPackages : public MobileAdsPackage, public AppServicesPackage {
 public:
  void Initialize(std::function<void()> done) override {
    if (done) done();
  }
  void CheckDependencies(std::function<void(DependencyStatus)> done) override {
    if (done) done(DependencyStatus::Available);
  }
};
