#pragma once

#include "character/FightingControls.h"
#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

class AimHelper;
class CharacterInformation;
class Weapon;
namespace engine {
class BallJoint;
class Rigidbody;
class Transform;
}  // namespace engine

// A stickman's fighting, reduced to what the body needs until the full fighting lands: an unarmed
// attack is a punch (a hand on the ground, the left knee in the air) that pushes the limb along
// the aim and hurts the first body part of another stickman it reaches; a picked-up weapon hangs
// from the right hand and is let go on a drop. Armed attacks wait for the weapons' firing.
class CharacterFighting : public engine::Behaviour, public FightingControls {
 public:
  AimHelper* aimHelper = nullptr;  // scene
  engine::Ref<Weapon> weapon;
  engine::BallJoint* holdWeaponJoint = nullptr;
  engine::Rigidbody* leftHand = nullptr;   // scene; punching limbs, the weapon hangs on the right
  engine::Rigidbody* rightHand = nullptr;  // scene
  engine::Rigidbody* leftKnee = nullptr;   // scene
  engine::Rigidbody* torso = nullptr;      // scene; pushed along with each punch
  engine::Transform* holdPosition = nullptr;  // scene; where a picked-up weapon is placed
  CharacterInformation* info = nullptr;       // scene
  float sincePunch = 0.0f;  // seconds since the last punch began
  bool hitLeft = false;     // the next hand punch is thrown with the left hand
  StickmanRecipe::Fighting tuning;  // the stickman content's "fighting"

  bool hasWeapon() const override { return static_cast<bool>(weapon); }
  int GetWeaponCurrentAmmo() const override;
  void PickupWeapon(Weapon* w, bool forcePick);
  void DropWeapon() override;
  void Attack() override;
  // Touching a loose weapon picks it up.
  void PartTouched(engine::Rigidbody& other) override;
  float SincePunch() const override { return sincePunch; }
  void TargetAim(const engine::Vector3& targetPosition) override;
  std::optional<engine::Vector3> AimOrigin() const override;

  void Update() override;

 private:
  bool DoPunch();
  engine::Coroutine coroPunch(engine::Rigidbody* limb, float multiplier);
  bool LandPunch(engine::Rigidbody* limb);
  static void RelaxLimb(engine::Rigidbody& limb, float seconds);
};
