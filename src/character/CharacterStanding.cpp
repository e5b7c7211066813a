/*
 * Keeps the stickman upright with forces renewed at each physics step. FixedUpdate first brings
 * the airborne counter up to date, then applies the pull that depends on it, and adds the lift
 * only while there is support. Both forces need isFallen above zero.
 */
#include "character/CharacterStanding.h"

#include "character/CharacterInformation.h"
#include "character/TunedStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"

void CharacterStanding::Start() { rigs = GetComponentsInChildren<engine::Rigidbody>(); }

void CharacterStanding::FixedUpdate() {
  // An early return keeps the counter and the knee forces as they were, so a freeze does not count
  // as air time.
  if (!info || info->freeze || engine::Time::TimeScale() < tuning.minTimeScale) return;
  if (leftKneeForce && rightKneeForce) {
    bool on = info->sinceGrounded < tuning.kneeForceWindow && info->isFallen > 0.0f;
    leftKneeForce->SetEnabled(on);
    rightKneeForce->SetEnabled(on);
  }
  if (info->isSupported) {
    gravity = 0.0f;
  } else if (useGravity) {
    // The pull is proportional to this counter: at 1.0 it is twice as strong as at 0.5.
    gravity += engine::Time::FixedDeltaTime();
  } else {
    gravity = 0.0f;
  }
  if (info->isFallen > 0.0f) {
    ApplyGravity();
    if (info->isSupported) Stand();
  }
}

void CharacterStanding::ApplyGravity() {
  engine::Vector3 pull = engine::Vector3::Down() * tuned_step::kSeconds * gravity * tuning.gravityForceMultiplayer;
  for (engine::Rigidbody* rig : rigs) {
    engine::Transform* parent = rig->transform->Parent();
    if (parent && parent->gameObject->CompareTag("IgnoreRigidbody")) continue;
    rig->AddForce(pull, engine::ForceMode::Acceleration);
  }
}

void CharacterStanding::Stand() {
  if (!rigToLift) return;
  float d = info->supportHeight;
  float s = rigToLift->Velocity().Magnitude();
  // The speed term takes the length of the whole velocity, so moving sideways or falling raises
  // the lift too.
  float lift = tuning.standForceCurve.Evaluate(d) * tuning.standForceMultiplier + s * tuning.speedLift;
  rigToLift->AddForce(engine::Vector3::Up() * lift * tuned_step::kSeconds, engine::ForceMode::Acceleration);
}
