#include "character/RagdollPose.h"

#include "character/CharacterInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void RagdollPose::Awake() {
  rest_.clear();
  if (!info || !info->mainRig) return;
  engine::Vector3 main = info->mainRig->transform->Position();
  engine::Quaternion unturn = engine::Quaternion::Inverse(transform->Rotation());
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
    rest_.push_back({body, unturn * (body->transform->Position() - main), unturn * body->transform->Rotation()});
  }
  lastStand_ = main;
  mainRestLocal_ = info->mainRig->transform->LocalPosition();
}

void RagdollPose::LateUpdate() {
  if (!info || !info->mainRig) return;
  // Only a standing pose is worth going back to: a body rebuilt where it lay would start in the floor.
  if (!info->isAlive || !info->isGrounded || info->isFallen <= 0.0f) return;
  engine::Vector3 p = info->mainRig->Position();
  if (p.IsFinite()) lastStand_ = p;
}

void RagdollPose::OnPhysicsNonFinite(engine::Rigidbody&) {
  // Several bodies of one stickman usually go bad in the same step; one rebuild mends them all.
  if (rebuiltStep_ == engine::Time::FixedStepCount()) return;
  rebuiltStep_ = engine::Time::FixedStepCount();
  Rebuild();
}

void RagdollPose::StandAt(const engine::Vector3& feet) {
  PlaceAround(feet + transform->Rotation() * mainRestLocal_);
}

void RagdollPose::PlaceAround(const engine::Vector3& main) {
  lastStand_ = main;
  engine::Quaternion turn = transform->Rotation();
  for (const Rest& r : rest_) {
    if (!r.body) continue;
    r.body->SetPosition(main + turn * r.position);
    r.body->SetRotation(turn * r.rotation);
    r.body->SetVelocity(engine::Vector3::Zero());
    r.body->SetAngularVelocity(engine::Vector3::Zero());
  }
}

void RagdollPose::Rebuild() {
  PlaceAround(lastStand_);
  ++rebuilds_;
  engine::Log::Warning("stickman \"", gameObject->name, "\" had a non-finite body and was put back together at (",
                       lastStand_.x, ", ", lastStand_.y, ", ", lastStand_.z, ")");
}
