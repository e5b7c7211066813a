#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/RagdollJoint.h"

class CharacterInformation;

// A standing stickman's muscles hold one of its joints inside a narrower twist range than its
// bones allow (the arms' guard): past that range a spring pulls the limb back. Some time after
// leaving the ground, while relaxed (a punch throws the arm out of its guard) and once dead, the
// muscles let go and the joint has only its bones' own limits and spring, so a jumping
// stickman's arms swing free and a dead one falls limp. Only the joint's limits change: no force
// is added, so what holds the pose is the physics' own joint.
class MuscleTone : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;   // scene
  engine::RagdollJoint* joint = nullptr;  // scene; on this object
  float lowTwist = 0.0f, highTwist = 0.0f;  // content; degrees, as the joint's own limits
  engine::RagdollJoint::Spring spring;      // content; past the held range
  float holdWindow = 0.0f;  // content; seconds after the last ground contact the hold lasts

  // Lets go for `seconds` of game time from the next physics step on.
  void Relax(float seconds);

  void Start() override;
  void FixedUpdate() override;

 private:
  void Apply(bool hold);

  bool holding_ = false;
  float relaxed_ = 0.0f;  // seconds left
  float boneLow_ = 0.0f, boneHigh_ = 0.0f;  // the joint's own, kept at Start
  engine::RagdollJoint::Spring boneSpring_;
};
