#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "character/StickmanRecipe.h"

class CharacterInformation;
namespace engine {
class ConstantForce;
class Rigidbody;
}  // namespace engine

// Holds a grounded stickman up by lifting one body with a force that depends on the head's
// distance from the ground, and pulls an airborne one down harder the longer it is in the air.
class CharacterStanding : public engine::Behaviour {
 public:
  engine::Rigidbody* rigToLift = nullptr;  // scene
  StickmanRecipe::Standing tuning;  // the stickman content's "standing", the one record of its numbers
  float gravity = 0.0f;  // seconds spent airborne, the extra gravity's accumulator
  std::vector<engine::Rigidbody*> rigs;
  bool useGravity = true;
  engine::ConstantForce* leftKneeForce = nullptr;   // scene
  engine::ConstantForce* rightKneeForce = nullptr;  // scene
  CharacterInformation* info = nullptr;             // scene

  void ApplyGravity();

  void Start() override;
  void FixedUpdate() override;

 private:
  void Stand();
};
