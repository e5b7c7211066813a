#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "services/AdNetworkSdk.h"

namespace engine {
class Transform;
class UILayout;
}  // namespace engine

class DesktopAdOverlay;

// The desktop's simulation of the second ad network's SDK. Like a real network it loads one
// interstitial and one rewarded video at a time: a load takes its load time (up to `loadSpread`
// longer) from the request, and brings an ad with the chance `fill`, else it fails. Loads finish
// in Update, where their events are delivered; closing an ad delivers its events at once. The
// time is real time (the ad network loads while the game is paused) from `clock`, and the
// outcomes come from the simulation's own seeded generator, so the game's draws stay as they
// were and a seeded headless run repeats.
class DesktopAdNetworkSdk : public engine::Behaviour, public AdNetworkSdk {
 public:
  static DesktopAdNetworkSdk* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  float interstitialLoadSeconds = 60;  // real seconds
  float rewardedLoadSeconds = 8;       // real seconds
  float loadSpread = 0.25f;            // share of the load time a load may take longer
  float fill = 1;                      // chance that a load brings an ad, 0..1
  float interstitialSeconds = 3;       // real seconds before an interstitial may be closed
  float rewardedSeconds = 5;           // real seconds to watch a rewarded video
  std::function<double()> clock;       // real seconds; the scene's unscaled time when empty
  void Seed(uint32_t seed) { random_.seed(seed); }

  void SetSdkKey(const std::string& key) override { key_ = key; }
  void Initialize() override;
  void SetEventReceiver(const std::string& name, Receiver receiver) override;
  void PreloadInterstitial() override;
  bool IsInterstitialPreloaded() override { return interstitial_.state == State::Ready; }
  void ShowInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsRewardedVideoReady() override { return rewarded_.state == State::Ready; }
  void ShowRewardedVideo() override;

  bool Initialized() const { return initialized_; }
  DesktopAdOverlay* Overlay() const { return overlay_; }
  void Update() override;

 private:
  enum class State { Idle, Loading, Ready };
  struct Slot {
    State state = State::Idle;
    double doneAt = 0;  // when a load in progress ends
    bool fills = false;  // how it ends
  };
  double Now() const;
  void Load(Slot& slot, float seconds);
  // Ends a load that is due; true when it brought an ad.
  bool Settle(Slot& slot, bool& filled);
  void Deliver(const std::string& event);

  DesktopAdOverlay* overlay_ = nullptr;
  std::string key_;
  std::string receiverName_;
  Receiver receiver_;
  bool initialized_ = false;
  Slot interstitial_;
  Slot rewarded_;
  std::mt19937 random_{20261223u};
};
