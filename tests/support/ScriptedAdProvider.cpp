/*
 * Acts out an ad network by calling AdService directly: the overlay goes on when an ad is shown,
 * then off before its outcome is reported.
 */
#include "support/ScriptedAdProvider.h"

#include "services/AdService.h"

void ScriptedAdProvider::ShowRewarded() {
  ++rewardedShown;
  holding = true;
  AdService::OnOverlay(true);
  if (rewardedEnding != Ending::Hold) Finish(rewardedEnding == Ending::Complete);
}

void ScriptedAdProvider::Finish(bool completed) {
  if (!holding) return;
  // Cleared before the callbacks, so a Finish called from inside one returns at once.
  holding = false;
  AdService::OnOverlay(false);
  if (completed) {
    AdService::OnRewardedCompleted(network, location);
  } else {
    AdService::OnRewardedSkipped();
  }
}

void ScriptedAdProvider::ShowInterstitial() {
  ++interstitialShown;
  if (!holdInterstitial) return;
  interstitialShowing = true;
  AdService::OnOverlay(true);
}

void ScriptedAdProvider::CloseInterstitial() {
  if (!interstitialShowing) return;
  interstitialShowing = false;
  AdService::OnOverlay(false);
}
