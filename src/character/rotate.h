#pragma once

#include "engine/core/Behaviour.h"

// Spins its object about the world z axis (a decoration).
class rotate : public engine::Behaviour {
 public:
  float speed = 100.0f;  // degrees per second

  void Update() override;
};
