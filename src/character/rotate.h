#pragma once

#include "engine/core/Behaviour.h"

// Spins its object about the world z axis (a decoration).
// Not built: no scene of the game has a decoration that spins; add rotate.cpp to the folder's
// CMakeLists.txt with the first one that does.
class rotate : public engine::Behaviour {
 public:
  float speed = 100.0f;  // degrees per second

  void Update() override;
};
