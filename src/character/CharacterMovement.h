#pragma once

#include <vector>

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"

class FightingControls;
class CharacterInformation;
class CharacterRotation;
class CharacterStanding;
namespace engine {
class Rigidbody;
}

// Drives the whole ragdoll along the play axis and makes it jump.
class CharacterMovement : public engine::Behaviour {
 public:
  engine::Rigidbody* rigsToMove = nullptr;  // scene; gets an extra fixed drive
  std::vector<engine::Rigidbody*> rigidbodies;
  std::vector<engine::Rigidbody*> rigsToDown;  // scene; pushed down by Sit
  StickmanRecipe::Movement tuning;  // the stickman content's "movement", the one record of its numbers
  CharacterStanding* standing = nullptr;  // scene
  CharacterInformation* info = nullptr;   // scene
  CharacterRotation* rotation = nullptr;

  // Only the sign of `direction` counts: below 0 drives towards world -z, otherwise towards +z.
  void Move(float direction);
  void Jump(bool force, bool forceWallJump);
  void Sit();

  void Start() override;

 private:
  FightingControls* fighting_ = nullptr;
};
