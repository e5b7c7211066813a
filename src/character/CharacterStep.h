#pragma once

#include "engine/core/Behaviour.h"

class CharacterInformation;
namespace engine {
class RagdollJoint;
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
  float torque = 0.0f;  // scene; stepping torque gain
  float force = 0.0f;   // scene; arm push gain
  CharacterInformation* info = nullptr;  // scene
  engine::Transform* hip = nullptr;      // scene
  float legAngle = 70.0f;   // degrees of spread that allow a switch
  float switchTime = 0.3f;  // seconds between switches at least
  float counter = 0.0f;     // seconds since the last switch
  float side = 1.0f;
  bool running = false;

  void PlayRunAnimation();
  void StopRunAnimation();

  void Update() override;

 private:
  void SetKneeSprings(float spring, float damper);
};
