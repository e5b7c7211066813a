#include "character/CharacterBalance.h"

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/TunedStep.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void CharacterBalance::Update() {
  if (info && info->isFallen > 0.0f && info->isSupported) StayBalanced();
}

void CharacterBalance::FixedUpdate() {
  if (!info || !torso || info->freeze || info->isFallen <= 0.0f || info->sinceSupported < tuning.airAfter) return;
  if (health && health->sinceDamage < tuning.airHitPause) return;
  // Only the tip in the play plane is righted (about world x); the turn to face stays free. The
  // legs hang straight under the body, so it comes down on its feet and not on folded knees.
  for (engine::Rigidbody* body : {torso, leftLeg, rightLeg}) {
    if (!body) continue;
    float tilt = engine::Vector3::Cross(body->transform->Up(), engine::Vector3::Up()).x;
    float spin = body->AngularVelocity().x;
    body->AddTorque(engine::Vector3(tilt * tuning.airUpright - spin * tuning.airDamping, 0.0f, 0.0f),
                    engine::ForceMode::Acceleration);
  }
}

void CharacterBalance::StayBalanced() {
  if (!leftLeg || !rightLeg) return;
  engine::Vector3 upL = leftLeg->transform->Up(), upR = rightLeg->transform->Up();
  float aL = engine::Vector3::Angle(upL, engine::Vector3::Up());
  float aR = engine::Vector3::Angle(upR, engine::Vector3::Up());
  engine::Rigidbody* knee = aL < aR ? leftKnee : rightKnee;
  engine::Vector3 lean = upL + upR;
  lean.y = 0.0f;
  if (knee) knee->AddForce(lean * tuning.gain * tuning.balanceForce * engine::Time::DeltaTime() * tuned_step::ForceScale(), engine::ForceMode::Acceleration);
}
