#pragma once

#include <string>
#include <vector>

#include "services/AdNetworkSdk.h"

// The second network's SDK as a test drives it: it records every call in order, reports what
// the test sets as loaded, and sends the events the test sends.
class ScriptedAdNetworkSdk : public AdNetworkSdk {
 public:
  void SetSdkKey(const std::string& key) override { calls.push_back("key " + key); }
  void Initialize() override { calls.push_back("initialize"); }
  void SetEventReceiver(const std::string& name, Receiver r) override {
    calls.push_back(r ? "receiver " + name : "no receiver");
    receiver = std::move(r);
  }
  void PreloadInterstitial() override { calls.push_back("preload interstitial"); }
  bool IsInterstitialPreloaded() override { return interstitialPreloaded; }
  void ShowInterstitial() override {
    calls.push_back("show interstitial");
    interstitialPreloaded = false;
  }
  void LoadRewardedVideo() override { calls.push_back("load rewarded"); }
  bool IsRewardedVideoReady() override { return rewardedReady; }
  void ShowRewardedVideo() override {
    calls.push_back("show rewarded");
    rewardedReady = false;
  }

  void Send(const std::string& event) {
    if (receiver) receiver(event);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  bool interstitialPreloaded = false;
  bool rewardedReady = false;
  std::vector<std::string> calls;
  Receiver receiver;
};
