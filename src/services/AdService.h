#pragma once

#include <string>

#include "engine/core/Event.h"

class AdProvider;

// The game's only door to advertisements. Flows that offer a rewarded ad set their own request
// marker before ShowRewardedAd; every subscriber hears every outcome and only the one whose marker
// is set acts on it and clears it.
class AdService {
 public:
  AdService() = delete;

  // A rewarded ad was watched to the end: raised once per ad, with the network's and placement's
  // names, which the game ignores.
  static inline engine::Event<const std::string&, const std::string&> RewardedAdCompleted;
  // A rewarded ad from either network ended without completing, or could not be shown at all;
  // request markers are to be cleared, or a later ad watched for another reward would pay this
  // one too.
  static inline engine::Event<> RewardedAdSkipped;
  // An advertisement covers the game (true) or has gone (false). The game stands still under it,
  // as a phone's game does while the ad network's screen is in front.
  static inline engine::Event<bool> AdOverlayChanged;

  // Not owned; null removes. The provider unregisters itself when destroyed.
  static void SetProvider(AdProvider* provider);
  static void ForgetProvider(const AdProvider* provider);

  static bool IsRewardedAdReady();
  static void ShowRewardedAd();
  // False from the moment ads are removed, and then ShowInterstitialAd shows nothing.
  static bool IsInterstitialAdReady();
  static void ShowInterstitialAd();
  // Stops interstitials for good: the removal is stored under "keyromoveads", so it holds after a
  // restart. Rewarded ads stay on offer.
  static void RemoveAds();
  static bool AdsRemoved();

  // Called by the provider when the rewarded ad on screen ends.
  static void OnRewardedCompleted(const std::string& network, const std::string& location);
  static void OnRewardedSkipped();
  // Called when an advertisement screen of either network opens and closes.
  static void OnOverlay(bool showing);
  static bool AdOverlayShowing() { return overlayShowing_; }

 private:
  static inline AdProvider* provider_ = nullptr;
  // A rewarded ad was shown and has not ended yet; outcomes outside one are ignored, so a
  // provider that reports twice cannot pay twice.
  static inline bool rewardedShowing_ = false;
  static inline bool overlayShowing_ = false;
};
