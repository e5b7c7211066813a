#include "character/CharacterStep.h"

#include "character/CharacterInformation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kDriveAfterGround = 0.5f;   // seconds off the ground the legs still scissor
constexpr float kSwitchAfterGround = 0.1f;  // seconds off the ground a switch is still allowed
constexpr float kRunKneeSpring = 40.0f, kRunKneeDamper = 5.0f;
constexpr float kIdleKneeSpring = 4.0f, kIdleKneeDamper = 0.0f;
}  // namespace

void CharacterStep::PlayRunAnimation() {
  running = true;
  SetKneeSprings(kRunKneeSpring, kRunKneeDamper);
}

void CharacterStep::StopRunAnimation() {
  running = false;
  SetKneeSprings(kIdleKneeSpring, kIdleKneeDamper);
}

void CharacterStep::SetKneeSprings(float spring, float damper) {
  for (engine::RagdollJoint* knee : {leftKnee, rightKnee}) {
    if (knee) knee->twistLimitSpring = {spring, damper};
  }
}

void CharacterStep::Update() {
  if (!info || !info->isAlive) {
    running = false;
    return;
  }
  float dt = engine::Time::DeltaTime();
  counter += dt;
  if (running && info->sinceGrounded < kDriveAfterGround && hip) {
    engine::Vector3 across = hip->Right() * dt * side * torque;
    if (leftLeg) leftLeg->AddTorque(across, engine::ForceMode::Acceleration);
    if (rightLeg) rightLeg->AddTorque(-across, engine::ForceMode::Acceleration);
    engine::Vector3 swing = hip->Forward() * dt * force;
    for (engine::Rigidbody* arm : {leftElbow, leftHand, rightElbow, rightHand}) {
      if (arm) arm->AddForce(swing, engine::ForceMode::Acceleration);
    }
  }
  if (!leftLeg || !rightLeg) return;
  float spread = engine::Vector3::Angle(rightLeg->transform->Up(), leftLeg->transform->Up());
  if (spread > legAngle && counter > switchTime && info->sinceGrounded < kSwitchAfterGround && running) {
    counter = 0.0f;
    side = -side;
  }
}
