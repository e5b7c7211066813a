/*
 * Offers a rewarded ad from AdService or, failing that, from the fallback network, and reports how
 * it ended through Completed or Skipped. Both sources are subscribed to for the object's whole
 * life.
 */
#include "ui/ServiceRewardedAds.h"

#include "services/AdNetworkManager.h"
#include "services/AdService.h"

ServiceRewardedAds::ServiceRewardedAds() {
  completed_ = AdService::RewardedAdCompleted.Subscribe([this](const std::string&, const std::string&) { Completed(); });
  skipped_ = AdService::RewardedAdSkipped.Subscribe([this] { Skipped(); });
  net_ = AdNetworkManager::instance();
  // The fallback's closed event counts as a completed ad.
  if (net_) fallbackClosed_ = net_->OnRewardVideoClosed.Subscribe([this] { Completed(); });
}

ServiceRewardedAds::~ServiceRewardedAds() {
  AdService::RewardedAdCompleted.Unsubscribe(completed_);
  AdService::RewardedAdSkipped.Unsubscribe(skipped_);
  if (net_) net_->OnRewardVideoClosed.Unsubscribe(fallbackClosed_);
}

bool ServiceRewardedAds::IsReady() {
  if (AdService::IsRewardedAdReady()) return true;
  AdNetworkManager* net = AdNetworkManager::instance();
  return net && net->IsLoadedVideo();
}

void ServiceRewardedAds::ShowAd() {
  if (AdService::IsRewardedAdReady()) {
    AdService::ShowRewardedAd();
  } else if (AdNetworkManager* net = AdNetworkManager::instance(); net && net->IsLoadedVideo()) {
    net->ShowRewardVideo();
  } else {
    // Neither source has an ad, perhaps because it went since IsReady was asked; reporting a skip
    // still gives the caller an outcome.
    Skipped();
  }
}
