#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Texture;
}

// The full-screen background picture behind the arena or the menu.
class BackgroundView : public engine::Behaviour {
 public:
  std::vector<engine::Texture*> bgSprites;  // kBackgroundCount pictures; not owned, outlive the scene
  int shown = -1;

  void Show(int index);
};
