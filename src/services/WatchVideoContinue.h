#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Label;
class Transform;
class TweenScale;
class UILayout;
class UISprite;
}  // namespace engine

// The respawn offer: a 10 s countdown during which the dead player may watch a rewarded
// advertisement to continue; "No thanks" appears for the last 5 s.
class WatchVideoContinue : public engine::Behaviour {
 public:
  static WatchVideoContinue* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  // A revival advertisement is about to show: its reward revives the player.
  engine::Event<> OnWatchRequested;
  // "No thanks", or the countdown ran out: the level is lost.
  engine::Event<> OnGiveUp;
  engine::GameObject* panel = nullptr;
  engine::GameObject* nothanksbutton = nullptr;
  float timeToCount = 0.0f;   // seconds left
  float timeTotal = 0.0f;     // content; seconds the offer stands
  float noThanksLeft = 0.0f;  // content; seconds left when "No thanks" appears
  engine::UISprite* sprBar = nullptr;
  engine::Label* lbTimeCount = nullptr;
  engine::Label* lbCause = nullptr;  // what killed the player
  bool counting = false;
  engine::TweenScale* panelTween = nullptr;

  // `cause`: what killed the player, in words (may be empty).
  void ShowPanel(const std::string& cause = "");
  void HidePanel();
  void WatchAdsToRevive();
  void NoThanks();
  void Update() override;
};
