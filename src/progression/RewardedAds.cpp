#include "progression/RewardedAds.h"

bool RewardedAds::Claim() {
  if (!IsReady()) return false;
  Skipped();
  return true;
}

void RewardedAds::Show() {
  // Set first: a network may finish the ad inside ShowAd.
  showing_ = true;
  ShowAd();
}

void RewardedAds::Completed() {
  if (!showing_) return;
  showing_ = false;
  OnCompleted.Raise();
}

void RewardedAds::Skipped() {
  if (!showing_) return;
  showing_ = false;
  OnSkipped.Raise();
}
