#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// What the body and the controls of a stickman ask of its fighting. The fighting answers it, so the
// stickman's own parts need not know how a punch, a pick-up or a gun works.
class FightingControls {
 public:
  virtual ~FightingControls() = default;

  virtual void Attack() = 0;
  virtual bool hasWeapon() const = 0;
  virtual int GetWeaponCurrentAmmo() const = 0;
  virtual void DropWeapon() = 0;
  // A body part touched `other`; a loose weapon is picked up this way.
  virtual void PartTouched(engine::Rigidbody& other) = 0;
  virtual float SincePunch() const = 0;  // seconds since the last punch began
  virtual void TargetAim(const engine::Vector3& targetPosition) = 0;
  // Where the aim starts from, when the stickman has an aim.
  virtual std::optional<engine::Vector3> AimOrigin() const = 0;

  engine::Event<bool> OnWeaponChange;  // true after a pickup, false after a drop
};
