#pragma once

// The ad network behind AdService. A provider reports how a rewarded ad ended through
// AdService::OnRewardedCompleted or AdService::OnRewardedSkipped, on the main thread, once per
// ad shown. A provider that goes away while registered unregisters itself.
class AdProvider {
 public:
  AdProvider() = default;
  AdProvider(const AdProvider&) = delete;
  AdProvider& operator=(const AdProvider&) = delete;
  virtual ~AdProvider();

  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
};
