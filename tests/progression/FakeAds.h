#pragma once

#include "progression/RewardedAds.h"

namespace testing_support {

// Rewarded ads that stay on screen until the test ends them.
class FakeAds : public RewardedAds {
 public:
  bool ready = true;
  int shown = 0;

  bool IsReady() override { return ready; }
  void Finish(bool completed) {
    if (completed) {
      Completed();
    } else {
      Skipped();
    }
  }

 protected:
  void ShowAd() override { ++shown; }
};

}  // namespace testing_support
