#include "character/CameraShakeController.h"
#include "character/TunedStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kNoSpinLimit = 10000.0f;  // rad/s: the camera's turn is never clamped in practice
}  // namespace

void CameraShakeController::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(gameObject);
    return;
  }
  instance_ = this;
}

void CameraShakeController::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void CameraShakeController::Start() {
  rig = GetComponent<engine::Rigidbody>();
  if (rig) rig->maxAngularVelocity = kNoSpinLimit;
}

void CameraShakeController::FixedUpdate() {
  if (!rig) return;
  if (engine::Time::TimeScale() < 1.0f) {
    rig->SetVelocity(rig->Velocity() * slowMotionDamping);
    rig->SetAngularVelocity(rig->AngularVelocity() * slowMotionDamping);
  }
  engine::Vector3 forward = rig->transform->Forward();
  float a = engine::Vector3::Angle(forward, engine::Vector3::Right());
  engine::Vector3 axis = engine::Vector3::Cross(forward, engine::Vector3::Right());
  rig->AddTorque(axis * a * turnBackGain * tuned_step::kSeconds, engine::ForceMode::Acceleration);
}

void CameraShakeController::AddShake(const engine::Vector3& direction) {
  // The menu's decoration on screen: the menu's own camera work, no kicks.
  if (menuVisualEffect && menuVisualEffect->ActiveInHierarchy()) return;
  if (!rig) rig = GetComponent<engine::Rigidbody>();
  if (!rig) return;
  engine::Vector3 v = direction * shakeScale;
  float m = v.Magnitude();
  // The kick lies in the screen plane with the strength of the whole direction.
  v.x = 0.0f;
  v = v.Normalized() * m;
  float s = rig->Velocity().Magnitude();
  float k = s * kickFade > 1.0f ? 1.0f / (s * kickFade) : 1.0f;
  rig->AddForce(v * k * kickGain, engine::ForceMode::VelocityChange);
}
