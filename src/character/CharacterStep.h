#pragma once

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
  float torque = 0.0f;  // content; stepping torque gain
  float force = 0.0f;   // content; arm push gain
  CharacterInformation* info = nullptr;  // scene
  engine::Transform* hip = nullptr;      // scene
  float legAngle = 0.0f;           // content; degrees of spread that allow a switch
  float switchTime = 0.0f;         // content; seconds between switches at least
  float driveAfterGround = 0.0f;   // content; seconds off the ground the legs still scissor
  float switchAfterGround = 0.0f;  // content; seconds off the ground a switch is still allowed
  engine::RagdollJoint::Spring runKneeSpring;  // content; the knees' twist-limit spring while running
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
