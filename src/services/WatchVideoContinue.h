#pragma once

#include "engine/core/Behaviour.h"

class Game;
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
  static WatchVideoContinue* Create(engine::UILayout& layout, engine::Transform* uiRoot, Game* game);

  Game* ingame = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* nothanksbutton = nullptr;
  float timeToCount = 10.0f;  // seconds left
  float timeTotal = 10.0f;
  engine::UISprite* sprBar = nullptr;
  engine::Label* lbTimeCount = nullptr;
  bool counting = false;
  engine::TweenScale* panelTween = nullptr;

  void ShowPanel();
  void HidePanel();
  void WatchAdsToRevive();
  void NoThanks();
  void Update() override;
};
