#include "character/CharacterRotation.h"
#include "character/TunedStep.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

void CharacterRotation::Start() { bodies = GetComponentsInChildren<engine::Rigidbody>(); }

void CharacterRotation::Update() {
  if (headSlot) headSlot->SetLocalScale(lookingRight ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1));
}

// Turned once a physics step, so a turn takes the same time at every frame rate.
void CharacterRotation::FixedUpdate() {
  if (!hip) return;
  engine::Vector3 ahead = engine::Vector3::Forward() * tuning.targetDistance;
  targetPosition = lookingRight ? hip->Position() + ahead : hip->Position() - ahead;
  // The hip settles with its forward axis pointing away from the target: x = 0 with the target
  // behind it is the stable one of the two balance points. At the other one, facing the target,
  // the push would vanish and a stickman kept exactly in its plane would never turn; while the
  // target is ahead it turns with the full strength instead.
  engine::Vector3 local = hip->transform->InverseTransformPoint(targetPosition);
  float x = local.z > 0.0f ? engine::Mathf::Sign(local.x) * tuning.targetDistance : local.x;
  float push = tuned_step::kSeconds * tuning.rotationForce * (0.0f - x) * tuning.bodyShare;
  hip->AddTorque(engine::Vector3::Up() * (tuned_step::kSeconds * tuning.rotationForce * (0.0f - x) - hip->AngularVelocity().y * tuning.turnDamping),
                 engine::ForceMode::Acceleration);
  for (engine::Rigidbody* body : bodies) {
    if (body == hip || push == 0.0f) continue;
    body->AddTorque(engine::Vector3::Up() * (push - body->AngularVelocity().y * tuning.turnDamping * tuning.bodyShare),
                    engine::ForceMode::Acceleration);
  }
}
