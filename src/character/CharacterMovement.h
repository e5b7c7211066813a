#pragma once

#include <vector>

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
  float forceMultiplier = 0.0f;      // content; drive gain
  float jumpForceMultiplier = 0.0f;  // content; world units per second
  float jumpTime = 0.0f;             // content; seconds; half of it seeds the air gravity at a jump
  float punchLock = 0.0f;   // content; seconds after a punch starts in which Move does nothing
  float coreDrive = 0.0f;   // content; units/s² per second of drive on rigsToMove
  float wallPush = 0.0f;    // content; share of the jump speed away from the wall
  float wallLift = 0.0f;    // content; share of the jump speed upwards off a wall
  float weakJump = 0.0f;    // content; share of a forced jump
  float sitPush = 0.0f;     // content; share of the jump speed pushing rigsToDown down
  float coyoteTime = 0.0f;  // content; seconds after leaving the ground a jump still takes off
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
