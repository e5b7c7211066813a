#pragma once

#include "engine/core/Behaviour.h"
#include "services/AdProvider.h"

namespace engine {
class Transform;
class UILayout;
}  // namespace engine

class DesktopAdOverlay;

// The desktop's simulated main ad network: a rewarded advertisement is always on offer, as an
// overlay with a countdown; it completes only when watched to the end, and closing it earlier
// skips it. It carries no interstitials: those come from the fallback network, whose load time
// paces them; with both networks filling, a player replaying quickly would meet one at nearly
// every replay.
class DesktopAdProvider : public engine::Behaviour, public AdProvider {
 public:
  static DesktopAdProvider* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  float rewardedSeconds = 5.0f;  // real seconds to watch

  bool IsRewardedReady() override;
  void ShowRewarded() override;
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override {}

  bool Showing() const;
  // The close button: before the end it skips the ad; after it, the reward is paid.
  void Close();

 private:
  DesktopAdOverlay* overlay_ = nullptr;
};
