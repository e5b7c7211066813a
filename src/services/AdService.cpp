#include "services/AdService.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/PrefKeys.h"
#include "services/AdProvider.h"

void AdService::SetProvider(AdProvider* provider) {
  provider_ = provider;
  rewardedShowing_ = false;
  OnOverlay(false);
}

void AdService::ForgetProvider(const AdProvider* provider) {
  if (provider_ != provider) return;
  // The provider goes with the scene it belongs to: nobody is left to hear its overlay close.
  provider_ = nullptr;
  rewardedShowing_ = false;
  overlayShowing_ = false;
}

bool AdService::IsRewardedAdReady() { return provider_ && provider_->IsRewardedReady(); }

void AdService::ShowRewardedAd() {
  if (rewardedShowing_) return;
  if (!IsRewardedAdReady()) {
    // The caller has set its marker already; without an ad it must hear that none will complete.
    RewardedAdSkipped.Raise();
    return;
  }
  // Set first: a provider may finish the ad inside ShowRewarded.
  rewardedShowing_ = true;
  provider_->ShowRewarded();
}

bool AdService::IsInterstitialAdReady() { return !AdsRemoved() && provider_ && provider_->IsInterstitialReady(); }

void AdService::ShowInterstitialAd() {
  if (IsInterstitialAdReady()) provider_->ShowInterstitial();
}

void AdService::RemoveAds() { engine::Prefs::SetInt(PrefKeys::RemoveAds, 1); }

bool AdService::AdsRemoved() { return engine::Prefs::GetInt(PrefKeys::RemoveAds, 0) != 0; }

void AdService::OnRewardedCompleted(const std::string& network, const std::string& location) {
  if (!rewardedShowing_) {
    engine::Log::Info("Rewarded ad completion from ", network, " with no ad showing; ignored");
    return;
  }
  rewardedShowing_ = false;
  RewardedAdCompleted.Raise(network, location);
}

void AdService::OnRewardedSkipped() {
  if (!rewardedShowing_) return;
  rewardedShowing_ = false;
  RewardedAdSkipped.Raise();
}

void AdService::OnOverlay(bool showing) {
  if (overlayShowing_ == showing) return;
  overlayShowing_ = showing;
  AdOverlayChanged.Raise(showing);
}
