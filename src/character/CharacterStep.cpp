/*
 * Produces the running gait from a flag and a timer. PlayRunAnimation and StopRunAnimation only
 * set the flag and the knee springs, so calling them repeatedly does no harm; Update applies the
 * torques and arm forces per frame and decides when the legs change over.
 */
#include "character/CharacterStep.h"

#include "character/CharacterInformation.h"
#include "character/TunedStep.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void CharacterStep::PlayRunAnimation() {
  running = true;
  const engine::RagdollJoint::Spring run{tuning.runKneeSpring, tuning.runKneeDamper};
  SetKneeSprings(run, run);
}

void CharacterStep::StopRunAnimation() {
  running = false;
  SetKneeSprings(leftKneeRest, rightKneeRest);
}

void CharacterStep::SetKneeSprings(const engine::RagdollJoint::Spring& left,
                                   const engine::RagdollJoint::Spring& right) {
  if (leftKnee) leftKnee->twistLimitSpring = left;
  if (rightKnee) rightKnee->twistLimitSpring = right;
}

void CharacterStep::Update() {
  if (!info || !info->isAlive) {
    running = false;
    return;
  }
  float dt = engine::Time::DeltaTime();
  counter += dt;
  if (running && info->sinceGrounded < tuning.driveAfterGround && hip) {
    float push = dt * tuned_step::ForceScale();
    // The legs get opposite torques, and the sign of side decides which one goes forward.
    engine::Vector3 across = hip->Right() * push * side * tuning.torque;
    if (leftLeg) leftLeg->AddTorque(across, engine::ForceMode::Acceleration);
    if (rightLeg) rightLeg->AddTorque(-across, engine::ForceMode::Acceleration);
    engine::Vector3 swing = hip->Forward() * push * tuning.force;
    for (engine::Rigidbody* arm : {leftElbow, leftHand, rightElbow, rightHand}) {
      if (arm) arm->AddForce(swing, engine::ForceMode::Acceleration);
    }
  }
  if (!leftLeg || !rightLeg) return;
  float spread = engine::Vector3::Angle(rightLeg->transform->Up(), leftLeg->transform->Up());
  // Just after a switch the legs are still spread wide, so the angle alone would flip side back in
  // the next frame; the timer gives them time to cross.
  if (spread > tuning.legAngle && counter > tuning.switchTime && info->sinceGrounded < tuning.switchAfterGround && running) {
    counter = 0.0f;
    side = -side;
  }
}
