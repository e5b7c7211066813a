/*
 * Each physics step accelerates the body toward where it stood at Start, minus a share of its
 * velocity that calms the swing.
 */
#include "character/CameraRestSpring.h"

#include "engine/physics/Rigidbody.h"

void CameraRestSpring::Start() {
  rig_ = GetComponent<engine::Rigidbody>();
  restPosition = transform->Position();
}

void CameraRestSpring::FixedUpdate() {
  if (!rig_) return;
  engine::Vector3 pull = (restPosition - rig_->Position()) * stiffness - rig_->Velocity() * damping;
  rig_->AddForce(pull, engine::ForceMode::Acceleration);
}
