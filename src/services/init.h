#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Behaviour.h"
#include "services/AppServicesPackage.h"

class MobileAdsPackage;

// Starts the launch packages when its object starts: the mobile ads package (nothing waits for
// it) and the app services' dependency check, whose only outcome is an error line in the log
// when the answer is anything but available. The answer may come on another thread; it is kept
// until the next frame and logged from the main thread, which owns the log.
class init : public engine::Behaviour {
 public:
  MobileAdsPackage* mobileAds = nullptr;        // not owned
  AppServicesPackage* appServices = nullptr;    // not owned

  void Start() override;
  void Update() override;

 private:
  static constexpr int kNoAnswer = -1;
  // Shared with the check's callback, so an answer that comes after this component has gone
  // writes into memory that still exists.
  std::shared_ptr<std::atomic<int>> dependencyStatus_ = std::make_shared<std::atomic<int>>(kNoAnswer);
};
