#pragma once

#include "engine/core/Event.h"

// The rewarded advertisements as the progression rules see them; the screens' layer implements it
// over the ad service and its fallback network, which this layer cannot reach.
//
// A flow that offers an ad asks Claim(), sets its own request marker, then calls Show(); every
// subscriber hears every outcome and only the flow whose marker is set acts on it and clears it.
// One ad is out at a time: a claim while an earlier ad never reported back ends that one as
// skipped first, so a stale marker cannot be paid by the next flow's ad.
class RewardedAds {
 public:
  virtual ~RewardedAds() = default;

  // An ad can be shown now, from either network.
  virtual bool IsReady() = 0;
  // Ready, with any earlier ad that never ended reported as skipped; false changes nothing.
  bool Claim();
  // Shows one; the outcome arrives through the events, possibly before Show returns.
  void Show();

  engine::Event<> OnCompleted;  // watched to the end: the asking flow pays
  engine::Event<> OnSkipped;    // ended early or never shown: markers are cleared, nothing pays

 protected:
  virtual void ShowAd() = 0;
  // Called by the implementation when its network reports; an outcome with no ad of ours out
  // (another flow's ad, or a second report of the same one) is ignored.
  void Completed();
  void Skipped();

 private:
  bool showing_ = false;
};
