#include "character/RagdollPose.h"

#include "character/CharacterInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/widgets/TweenPosition.h"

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

float RagdollPose::HeadRestHeight() const {
  for (const Rest& r : rest_) {
    if (r.body && info && r.body->transform == info->headTransform) return mainRestLocal_.y + r.position.y;
  }
  return 0.0f;
}

void RagdollPose::StandAt(const engine::Vector3& feet) {
  PlaceAround(feet + transform->Rotation() * mainRestLocal_);
}

void RagdollPose::SlideTo(const engine::Vector3& feet, float seconds) {
  engine::TweenPosition* tweener = info ? info->tweener : nullptr;
  if (!tweener || !info->mainRig) return;
  tweener->from = tweener->transform->LocalPosition();
  // The body has moved off its rest place during the fight; taking only that move off the spawn
  // point puts the feet where the first wave put them, not the torso (which would start inside
  // the floor).
  engine::Vector3 moved = info->mainRig->transform->LocalPosition() - mainRestLocal_;
  tweener->to = feet - moved;
  tweener->duration = seconds;
  tweener->ResetToBeginning();
  tweener->PlayForward();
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
