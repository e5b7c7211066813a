#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The fallback advertising network. Until its simulated network is wired in it never has a video
// or an interstitial ready, so callers fall through to "no ad"; screens still register their
// reward handlers on OnRewardVideoClosed.
class AdNetworkManager : public engine::Behaviour {
 public:
  static AdNetworkManager* instance();

  engine::Event<> OnRewardVideoClosed;

  bool IsLoadedVideo() const { return false; }
  void ShowRewardVideo() {}
  void ShowInterside() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  static AdNetworkManager* instance_;
};
