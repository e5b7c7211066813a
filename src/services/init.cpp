/*
 * Starts the launch packages and carries the dependency check's answer from its callback to
 * Update() through one shared atomic.
 */
#include "services/init.h"

#include "engine/core/Log.h"
#include "services/MobileAdsPackage.h"

void init::Start() {
  if (mobileAds) mobileAds->Initialize([] {});
  if (!appServices) return;
  appServices->CheckDependencies([answer = dependencyStatus_](AppServicesPackage::DependencyStatus status) {
    answer->store(static_cast<int>(status));
  });
}

void init::Update() {
  // Taking the answer puts kNoAnswer back, so one answer is logged at most once.
  int status = dependencyStatus_->exchange(kNoAnswer);
  if (status == kNoAnswer) return;
  auto s = static_cast<AppServicesPackage::DependencyStatus>(status);
  if (s != AppServicesPackage::DependencyStatus::Available)
    engine::Log::Error("Could not resolve all app services dependencies: ", AppServicesPackage::StatusName(s));
}
