#pragma once

#include <vector>

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// Turns the hip to face the way the stickman moves and mirrors the head to match.
class CharacterRotation : public engine::Behaviour {
 public:
  engine::Vector3 targetPosition;
  bool lookingRight = false;  // facing world -z (screen right); written by Move
  StickmanRecipe::Rotation tuning;  // the stickman content's "rotation"
  engine::Rigidbody* hip = nullptr;       // scene
  engine::Transform* headSlot = nullptr;  // scene
  // Every body of the stickman, collected when it starts: they turn together, or the hip alone
  // would have to drag the whole body round through its joints.
  std::vector<engine::Rigidbody*> bodies;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};
