#pragma once

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/RagdollJoint.h"

class CharacterInformation;
namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// The running gait: scissors the upper legs about the hip's sideways axis, switching sides once
// they are spread wide enough, and swings the arms forward.
class CharacterStep : public engine::Behaviour {
 public:
  engine::Rigidbody* leftLeg = nullptr;     // scene; upper legs
  engine::Rigidbody* rightLeg = nullptr;    // scene
  engine::Rigidbody* leftElbow = nullptr;   // scene; arm bodies
  engine::Rigidbody* leftHand = nullptr;    // scene
  engine::Rigidbody* rightElbow = nullptr;  // scene
  engine::Rigidbody* rightHand = nullptr;   // scene
  engine::RagdollJoint* leftKnee = nullptr;   // scene
  engine::RagdollJoint* rightKnee = nullptr;  // scene
  CharacterInformation* info = nullptr;  // scene
  engine::Transform* hip = nullptr;      // scene
  StickmanRecipe::Step tuning;  // the stickman content's "step", the one record of its numbers
  // scene; the knee joints' own springs from their bones' content, which they go back to at rest
  engine::RagdollJoint::Spring leftKneeRest, rightKneeRest;
  float counter = 0.0f;     // seconds since the last switch
  float side = 1.0f;
  bool running = false;

  void PlayRunAnimation();
  void StopRunAnimation();

  void Update() override;

 private:
  void SetKneeSprings(const engine::RagdollJoint::Spring& left, const engine::RagdollJoint::Spring& right);
};
