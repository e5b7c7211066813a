#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Texture;
}

// The full-screen background picture behind the arena or the menu; entry 5 is the menu's.
class BackgroundView : public engine::Behaviour {
 public:
  std::vector<engine::Texture*> bgSprites;  // not owned; outlive the scene
  int shown = -1;

  void Show(int index);
};
