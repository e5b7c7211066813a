#pragma once

#include <functional>
#include <string>

// The second ad network's SDK as the game calls it. It reports what happens as event strings
// ("LOADEDREWARDED", "REWARDAPPROVEDINFO", "HIDDENINTER", ...) to the receiver it is given, on
// the main thread; a phone build forwards its native SDK's messages there. An SDK that goes away
// while the ad network manager uses it unhooks itself.
class AdNetworkSdk {
 public:
  using Receiver = std::function<void(const std::string& event)>;

  AdNetworkSdk() = default;
  AdNetworkSdk(const AdNetworkSdk&) = delete;
  AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;
  virtual ~AdNetworkSdk();

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  // `name` names the receiving object in the SDK's own log; events go to `receiver`.
  virtual void SetEventReceiver(const std::string& name, Receiver receiver) = 0;
  virtual void PreloadInterstitial() = 0;
  virtual bool IsInterstitialPreloaded() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual void ShowRewardedVideo() = 0;
};
