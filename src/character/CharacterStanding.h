#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Curve.h"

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
  engine::Curve standForceCurve;           // content; head-to-ground distance (units) -> lift
  float standForceMultiplier = 0.0f;       // content
  float gravityForceMultiplayer = 0.0f;    // content; units/s² of extra pull per second airborne
  float kneeForceWindow = 0.0f;  // content; seconds after the last ground contact the knee forces push
  float speedLift = 0.0f;        // content; extra lift per unit/s of the lifted body's speed
  float minTimeScale = 0.0f;     // content; below this time scale (a pause) nothing is held up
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
