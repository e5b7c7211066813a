#pragma once

#include "engine/core/Behaviour.h"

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
  float balanceForce = 0.0f;  // content
  float gain = 0.0f;          // content; units/s² per unit of lean, before the frame time and balanceForce

  void StayBalanced();

  void Update() override;
};
