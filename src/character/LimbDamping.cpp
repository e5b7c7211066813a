/*
 * Slows a living limb each physics step and sets its angular drag by whether the stickman lives.
 */
#include "character/LimbDamping.h"

#include "character/CharacterInformation.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void LimbDamping::FixedUpdate() {
  if (!rig_) rig_ = GetComponent<engine::Rigidbody>();
  if (!rig_) return;
  bool alive = !info || info->isAlive;
  rig_->angularDrag = alive ? angularDrag : limpAngularDrag;
  if (!alive || rig_->isKinematic || drag <= 0.0f) return;
  // A step of 0.02 and a drag of 5 keep 1 / 1.1, about 0.91; even a huge drag cannot reverse the
  // motion.
  float keep = 1.0f / (1.0f + engine::Time::FixedDeltaTime() * drag);
  rig_->AddForce(rig_->Velocity() * (keep - 1.0f), engine::ForceMode::VelocityChange);
}
