#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "progression/RewardedAds.h"

class AdNetworkManager;

// The menu flows' rewarded ads (daily reward, shop): the ad service first, the fallback network
// when it has none ready. Outcomes of ads shown by other flows (the revival, the results bonus)
// go past it unheard.
class ServiceRewardedAds : public RewardedAds {
 public:
  ServiceRewardedAds();
  ~ServiceRewardedAds() override;
  ServiceRewardedAds(const ServiceRewardedAds&) = delete;
  ServiceRewardedAds& operator=(const ServiceRewardedAds&) = delete;

  bool IsReady() override;

 protected:
  void ShowAd() override;

 private:
  engine::EventToken completed_, skipped_, fallbackClosed_;
  engine::Ref<AdNetworkManager> net_;  // the fallback network may go first when the scene ends
};
