#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "services/AdProvider.h"

namespace engine {
class GameObject;
class Label;
class Transform;
class UILayout;
}  // namespace engine

// The desktop's simulated ad network: an advertisement overlay over the game with a countdown
// in real time and a close button. A rewarded ad completes only when it was watched to the end;
// closing it earlier skips it.
class DesktopAdProvider : public engine::Behaviour, public AdProvider {
 public:
  static DesktopAdProvider* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  float rewardedSeconds = 5.0f;
  float interstitialSeconds = 3.0f;

  bool IsRewardedReady() override { return !Showing(); }
  void ShowRewarded() override { Open(true); }
  bool IsInterstitialReady() override { return !Showing(); }
  void ShowInterstitial() override { Open(false); }

  bool Showing() const;
  // The close button: before the end it skips a rewarded ad; after it, the reward is paid.
  void Close();
  void Update() override;

 private:
  void Open(bool rewarded);

  engine::GameObject* overlay_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Label* closeLabel_ = nullptr;
  bool rewarded_ = false;
  float left_ = 0.0f;  // real seconds until the ad has been watched
};
