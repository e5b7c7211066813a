#pragma once

#include "match/GameUI.h"

class Game;
namespace engine {
class Transform;
class UILayout;
}  // namespace engine

// The main menu layer: the title, the level to be played and the play button.
class MenuUI : public GameUI {
 public:
  // Builds the menu under `uiRoot` and hands the director its menu label and entrance tweens.
  static MenuUI* Create(engine::UILayout& layout, engine::Transform* uiRoot, Game* game);

  Game* game = nullptr;

  void Play();
};
