/*
 * Runs the fallback network's ads. Start hooks up the SDK and requests the first loads, the show
 * methods raise the overlay and hand over to the SDK, and its event strings come back to pay,
 * reload or close. The showing flags record which ad is on screen, and EndShowing lowers the
 * overlay whether that ad closed, the SDK went away or the manager is destroyed.
 */
#include "services/AdNetworkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/AdNetworkSdk.h"
#include "services/AdService.h"

AdNetworkManager* AdNetworkManager::instance_ = nullptr;

AdNetworkManager* AdNetworkManager::instance() { return instance_; }

void AdNetworkManager::ForgetSdk(const AdNetworkSdk* gone) {
  if (!instance_ || instance_->sdk != gone) return;
  // Only the SDK's base part is left by now, so the pointer is dropped before EndShowing lets
  // listeners run that might ask for an ad.
  instance_->sdk = nullptr;
  // Its ad went with it; a game left standing still under it would never move again.
  instance_->EndShowing();
}

void AdNetworkManager::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(gameObject);
    return;
  }
  instance_ = this;
}

void AdNetworkManager::Start() {
  if (instance_ != this || !sdk) return;
  sdk->SetSdkKey(sdkKey);
  sdk->Initialize();
  sdk->SetEventReceiver(gameObject->name, [this](const std::string& ev) { onAdNetworkEventReceived(ev); });
  sdk->PreloadInterstitial();
  sdk->LoadRewardedVideo();
}

void AdNetworkManager::OnDestroy() {
  // A duplicate that Awake destroyed also comes through here and must not unhook the kept
  // manager's receiver.
  if (instance_ != this) return;
  if (sdk) sdk->SetEventReceiver(gameObject->name, nullptr);
  EndShowing();
  instance_ = nullptr;
}

// One full-screen ad at a time, from either network.
bool AdNetworkManager::IsLoadedVideo() const {
  return sdk && !AdService::AdOverlayShowing() && sdk->IsRewardedVideoReady();
}

void AdNetworkManager::ShowRewardVideo() {
  if (!IsLoadedVideo()) {
    AdService::RewardedAdSkipped.Raise();
    return;
  }
  rewardedShowing_ = true;
  // An approval left over from the previous video would hide that this one closed unpaid.
  rewardApproved_ = false;
  AdService::OnOverlay(true);
  sdk->ShowRewardedVideo();
}

void AdNetworkManager::ShowInterside() {
  if (AdService::AdsRemoved() || !sdk) return;
  if (!sdk->IsInterstitialPreloaded()) {
    sdk->PreloadInterstitial();
    return;
  }
  if (AdService::AdOverlayShowing()) return;
  interstitialShowing_ = true;
  AdService::OnOverlay(true);
  sdk->ShowInterstitial();
}

void AdNetworkManager::onAdNetworkEventReceived(const std::string& ev) {
  auto has = [&ev](const char* part) { return ev.find(part) != std::string::npos; };
  if (has("REWARDAPPROVEDINFO")) {
    rewardApproved_ = true;
    OnRewardVideoClosed.Raise();
    return;
  }
  if (has("LOADEDREWARDED")) return;
  if (has("LOADREWARDEDFAILED") || has("HIDDENREWARDED")) {
    // A failed load shares this branch for its new request, but it must not end a video that is on
    // screen.
    if (has("HIDDENREWARDED") && rewardedShowing_) EndShowing();
    if (sdk) sdk->LoadRewardedVideo();
    return;
  }
  if (has("HIDDENINTER")) {
    if (interstitialShowing_) EndShowing();
    if (sdk) sdk->PreloadInterstitial();
  }
}

void AdNetworkManager::EndShowing() {
  bool wasShowing = rewardedShowing_ || interstitialShowing_;
  // Closed before its reward: the flow that asked clears its marker, or the next video watched
  // for something else would pay it too.
  bool unpaid = rewardedShowing_ && !rewardApproved_;
  // Cleared before anything is raised, so a listener that leads back here finds nothing showing
  // and no outcome is told twice.
  rewardedShowing_ = false;
  interstitialShowing_ = false;
  if (wasShowing) AdService::OnOverlay(false);
  if (unpaid) AdService::RewardedAdSkipped.Raise();
}
