#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "ui/GameUI.h"

namespace engine {
class Label;
class Transform;
class TweenPosition;
class TweenScale;
class UILayout;
}  // namespace engine

// The main menu layer: the title, the level to be played and the play button, with its entrance.
class MenuUI : public GameUI {
 public:
  // Builds the menu under `uiRoot`; the panel starts hidden.
  static MenuUI* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  engine::Label* lbLevelOutMenu = nullptr;
  engine::TweenPosition* CoinTween = nullptr;  // the coin counter's entrance, when it has one
  std::vector<engine::TweenPosition*> MenuButtonTween;  // the side buttons, in entrance order
  engine::TweenScale* PlayButtonTween = nullptr;
  // Play was pressed; the director starts quick play.
  engine::Event<> OnPlay;

  void Play();
  void ShowLevel(int level);
  // The entrance: the side buttons slide in one after another, then Play pops up (after a
  // second's wait on the game's first menu).
  void ShowMenuButtons(bool start);

 private:
  engine::Coroutine ShowBtns(bool start);

  engine::CoroutineHandle entrance_;
};
