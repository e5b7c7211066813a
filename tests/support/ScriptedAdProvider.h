#pragma once

#include <string>

#include "services/AdProvider.h"

// An ad network that does what it is told, for tests.
class ScriptedAdProvider : public AdProvider {
 public:
  enum class Ending {
    Complete,  // watched to the end inside ShowRewarded
    Skip,      // closed early inside ShowRewarded
    Hold,      // stays on screen until Finish
  };

  bool rewardedReady = true;
  bool interstitialReady = true;
  Ending rewardedEnding = Ending::Complete;
  std::string network = "scripted";
  std::string location = "default";
  int rewardedShown = 0;
  int interstitialShown = 0;
  bool holding = false;  // a held rewarded ad is on screen
  bool holdInterstitial = false;  // interstitials stay on screen until CloseInterstitial
  bool interstitialShowing = false;

  bool IsRewardedReady() override { return rewardedReady; }
  void ShowRewarded() override;
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override;

  // Ends the held rewarded ad; nothing when none is held.
  void Finish(bool completed);
  void CloseInterstitial();
};
