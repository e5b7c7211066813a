#pragma once

#include "character/FightingControls.h"
#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

class AimHelper;
class CharacterInformation;
class CharacterPunch;
class Weapon;
namespace engine {
class BallJoint;
class Rigidbody;
class Transform;
}  // namespace engine

// A stickman's fighting: it holds at most one weapon, hung from the right hand and pulled towards
// the aim every frame, picks weapons up by touch and lets go of them, and turns an attack into a
// shot when armed or a punch when not. Hands punch in turns on the ground, the left knee in the
// air; the punching limbs' CharacterPunch turns their fast contacts into damage.
class CharacterFighting : public engine::Behaviour, public FightingControls {
 public:
  AimHelper* aimHelper = nullptr;  // scene
  engine::Ref<Weapon> weapon;
  engine::BallJoint* holdWeaponJoint = nullptr;
  engine::Rigidbody* leftHand = nullptr;   // scene; punching limbs, the weapon hangs on the right
  engine::Rigidbody* rightHand = nullptr;  // scene
  engine::Rigidbody* leftKnee = nullptr;   // scene
  engine::Rigidbody* torso = nullptr;      // scene; its layer goes to a held weapon; pushed with each punch
  CharacterPunch* leftHandPunch = nullptr;
  CharacterPunch* rightHandPunch = nullptr;
  CharacterPunch* leftKneePunch = nullptr;
  engine::Transform* holdPosition = nullptr;  // scene; where a picked-up weapon is placed
  CharacterInformation* info = nullptr;       // scene
  float sincePunch = 0.0f;  // seconds since the last punch began (or struck scenery)
  bool stopHit = false;     // a punching limb struck scenery: the running punches end
  bool isSwinging = false;  // a running punch's curve has turned forward
  bool hitLeft = false;     // the next hand punch is thrown with the left hand
  StickmanRecipe::Fighting tuning;  // the stickman content's "fighting", the one record of its numbers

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
  // A punching limb struck scenery: the punch ends at its next step and the cooldown starts again.
  void StopHit();

  void Awake() override;
  void Update() override;

 private:
  bool DoShoot();
  bool DoPunch();
  engine::Coroutine coroPunch(engine::Rigidbody* rig, float multiplier, float timeToPunch, const engine::Curve* curve,
                              CharacterPunch* punchPart);
  void HoldWeaponPosition(engine::Rigidbody& rig, const engine::Vector3& position, float force);
  void HoldWeaponRotation(engine::Rigidbody& rig, const engine::Vector3& aimDir, float force);
  static void KeepBarrelInPlane(engine::Rigidbody& rig);
  engine::BallJoint* AttachHand(engine::Rigidbody& startRig, engine::Rigidbody& endRig);
  void SetWeaponLayer(int layer, Weapon& w);
  engine::Coroutine FalseIgnorer(float delay, engine::Ref<Weapon> w);
  static void RelaxLimb(engine::Rigidbody& limb, float seconds);
};
