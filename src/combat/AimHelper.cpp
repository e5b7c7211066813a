/*
 * Reads and moves an aim target; without one, moves do nothing and the direction is zero.
 */
#include "combat/AimHelper.h"

#include "engine/core/Transform.h"

engine::Vector3 AimHelper::Value() const {
  if (!aimTarget) return engine::Vector3::Zero();
  return (aimTarget->Position() - transform->Position()).Normalized();
}

void AimHelper::TargetAim(const engine::Vector3& targetPosition) {
  if (aimTarget) aimTarget->SetPosition(targetPosition);
}

void AimHelper::JoystickAim(const engine::Vector2& value) {
  // Only the stick's direction counts, not how far it is pushed.
  if (aimTarget) aimTarget->SetLocalPosition(engine::Vector3(0.0f, value.y, -value.x).Normalized() * aimAccuracy);
}
