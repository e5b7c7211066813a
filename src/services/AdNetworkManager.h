#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AdNetworkSdk;

// The fallback advertising network, used whenever AdService has no ad ready. It keeps one
// interstitial and one rewarded video loading or ready: each is requested again at once after it
// was shown, or after a rewarded load failed. Its ads cover the game like the main network's:
// the game stands still under them (AdService::OnOverlay) and gets its screen back when they go.
class AdNetworkManager : public engine::Behaviour {
 public:
  static AdNetworkManager* instance();
  // The SDK is going away: nothing is asked of it again.
  static void ForgetSdk(const AdNetworkSdk* sdk);

  // Set before the first frame; at Start the key is handed to the SDK.
  AdNetworkSdk* sdk = nullptr;  // not owned
  std::string sdkKey;

  // A rewarded video earned its reward. Every flow that offers one listens, and only the flow
  // whose request marker is set acts and clears it. A video closed without its reward is told
  // through AdService::RewardedAdSkipped, as the main network's are.
  engine::Event<> OnRewardVideoClosed;

  bool IsLoadedVideo() const;
  // With no video ready nothing shows and RewardedAdSkipped tells the caller's marker so.
  void ShowRewardVideo();
  // The fallback's interstitial: nothing once ads are removed; a preloaded one shows, and with
  // none preloaded this attempt only asks for one.
  void ShowInterside();
  // The SDK's events, matched by substring in a fixed order.
  void onAdNetworkEventReceived(const std::string& ev);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The ad on screen has gone: the game moves again, and an unpaid video says so.
  void EndShowing();

  static AdNetworkManager* instance_;
  bool rewardedShowing_ = false;
  bool rewardApproved_ = false;
  bool interstitialShowing_ = false;
};
