#pragma once

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"

class CharacterHealth;
class CharacterInformation;
namespace engine {
class Rigidbody;
}

// Keeps a standing stickman over its feet: the knee of the more upright leg is pushed the way
// the legs lean, so the feet step back under the body.
class CharacterBalance : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;  // scene
  engine::Rigidbody* leftKnee = nullptr;   // scene; lower legs, pushed
  engine::Rigidbody* rightKnee = nullptr;  // scene
  engine::Rigidbody* leftLeg = nullptr;    // scene; upper legs, measured
  engine::Rigidbody* rightLeg = nullptr;   // scene
  engine::Rigidbody* torso = nullptr;      // scene; turned feet-down in the air
  CharacterHealth* health = nullptr;       // scene
  StickmanRecipe::Balance tuning;  // the stickman content's "balance"

  void StayBalanced();

  void Update() override;
  void FixedUpdate() override;
};
