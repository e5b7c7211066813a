#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// A stickman's aim: the point weapons and punches follow, and the origin they aim from.
class AimHelper : public engine::Behaviour {
 public:
  engine::Transform* aimTarget = nullptr;    // scene; its local z sign tells the side aimed to
  engine::Transform* aimPosition = nullptr;  // scene; the aim origin, where a held weapon is pulled
  float aimAccuracy = 0.0f;                  // content; world units from this object to the target

  // Unit vector from this object towards the aim target.
  engine::Vector3 Value() const;
  void TargetAim(const engine::Vector3& targetPosition);
  void JoystickAim(const engine::Vector2& value);
};
