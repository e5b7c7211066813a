#pragma once

#include <functional>

// The mobile ads package that the main ad network runs on; started once at launch. A phone build
// wraps the native package; the completion may come on any thread.
class MobileAdsPackage {
 public:
  MobileAdsPackage() = default;
  MobileAdsPackage(const MobileAdsPackage&) = delete;
  MobileAdsPackage& operator=(const MobileAdsPackage&) = delete;
  virtual ~MobileAdsPackage() = default;

  virtual void Initialize(std::function<void()> done) = 0;
};
