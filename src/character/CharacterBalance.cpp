#include "character/CharacterBalance.h"

#include "character/CharacterInformation.h"
#include "character/TunedStep.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void CharacterBalance::Update() {
  if (info && info->isFallen > 0.0f && info->isSupported) StayBalanced();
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
