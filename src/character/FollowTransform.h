#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

// Keeps its object on another's world position every frame (a health bar over a head).
class FollowTransform : public engine::Behaviour {
 public:
  engine::Transform* transformToFollow = nullptr;  // scene

  void Update() override;
};
