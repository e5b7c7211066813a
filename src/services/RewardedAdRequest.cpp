/*
 * Links a caller's reward to the ad it asked for. Events from the main network, and from the
 * fallback when there is one, reach each live request; the shared marker decides which request
 * acts on them. Ask() sets it, and a completion, a skip or destruction clears it.
 */
#include "services/RewardedAdRequest.h"

#include "services/AdNetworkManager.h"
#include "services/AdService.h"

RewardedAdRequest::RewardedAdRequest(std::function<void()> onReward) : onReward_(std::move(onReward)) {
  completed_ = AdService::RewardedAdCompleted.Subscribe([this](const std::string&, const std::string&) { Completed(); });
  skipped_ = AdService::RewardedAdSkipped.Subscribe([this] { Skipped(); });
  net_ = AdNetworkManager::instance();
  if (net_) fallback_ = net_->OnRewardVideoClosed.Subscribe([this] { Completed(); });
}

RewardedAdRequest::~RewardedAdRequest() {
  AdService::RewardedAdCompleted.Unsubscribe(completed_);
  AdService::RewardedAdSkipped.Unsubscribe(skipped_);
  if (net_) net_->OnRewardVideoClosed.Unsubscribe(fallback_);
  // A marker left on a destroyed request would make later Ask() calls return false.
  if (Waiting()) waiting_ = nullptr;
}

bool RewardedAdRequest::AnyReady() {
  AdNetworkManager* net = AdNetworkManager::instance();
  return AdService::IsRewardedAdReady() || (net && net->IsLoadedVideo());
}

bool RewardedAdRequest::Ask() {
  if (waiting_ || AdService::AdOverlayShowing()) return false;
  AdNetworkManager* net = AdNetworkManager::instance();
  bool main = AdService::IsRewardedAdReady();
  if (!main && !(net && net->IsLoadedVideo())) return false;
  // Set first: a network may end the ad inside the call that shows it.
  waiting_ = this;
  if (main) {
    AdService::ShowRewardedAd();
  } else {
    net->ShowRewardVideo();
  }
  return true;
}

void RewardedAdRequest::Completed() {
  if (!Waiting()) return;
  // Cleared before paying, so the reward may Ask() again and a repeated report of the same ad pays
  // nothing.
  waiting_ = nullptr;
  if (onReward_) onReward_();
}

void RewardedAdRequest::Skipped() {
  if (Waiting()) waiting_ = nullptr;
}
