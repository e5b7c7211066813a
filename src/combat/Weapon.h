#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "progression/WeaponRecord.h"

class Bullet;
class CharacterInformation;
namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

// A gun in the arena or in a stickman's hand, and by the same object the weapon's catalogue
// entry in the shop. Its catalogue numbers (names, prices, ammunition, damage, cooldown, recoil,
// spread, attack type, shot counts) are its content record, never assigned at run time; the
// level-dependent values below scale them by Level.
class Weapon : public engine::Behaviour {
 public:
  int id = 0;  // record.id: the key by which the pools and the shop's screens find a weapon
  // Content; the weapon's entry of the catalogue, the one record of its numbers, all at level 0:
  // coins (priceCoin, upgradePriceCoin, 0 = not for coins), money (priceInapp), rounds (baseAmmo,
  // upgradeAmmo a level), health points a projectile (damage), seconds between shots
  // (shootCooldown), an impulse on the holder (recoilForce), degrees of random turn of a Single
  // shot (spread, 0 = none), projectiles a shot (multipleShotCount, burstShotCount).
  WeaponRecord record;
  int Level = 0;             // 0 = not upgraded; set by SetLevel
  float sinceShoot = 0.0f;   // seconds since the last shot, game time
  bool canShoot = false;     // sinceShoot has passed this level's cooldown
  engine::Transform* muzzleTransform = nullptr;  // scene; shots leave here along its forward axis
  const engine::Template* bulletPrefab = nullptr;   // scene; Single, Multiple, Burst (and Bounce's bouncing one)
  const engine::Template* grenadePrefab = nullptr;  // scene; Grenade
  engine::Ref<CharacterInformation> owner;  // the holder, set and cleared by the fighting component
  int currentAmmo = 0;
  engine::ParticleSystem* muzzleFlash = nullptr;  // scene
  engine::AudioSource* source = nullptr;  // added when the weapon is created
  std::shared_ptr<engine::AudioClip> shootSound;  // scene
  std::vector<engine::Collider*> cols;  // every collider of the weapon's tree, collected when it is created
  engine::Vector2 spriteSize;  // content; world size of the picture at the object's own scale

  // What every weapon shares: the weapon content's "common".
  struct Shared {
    // Factors per upgrade level, applied in single precision like the tables they come from.
    float damageGrowth = 1.0f, cooldownGrowth = 1.0f, recoilGrowth = 1.0f;
    // The kick of a weapon leaving a hand: a lift (force, kg × units/s²), a turn about world up
    // (torque, force mode) and a toss up (impulse, kg × units/s).
    float dropLift = 0.0f, dropTurn = 0.0f, dropToss = 0.0f;
    // Factor of the upgrade price per level, from the catalogue's economy (one value for every
    // weapon and for the shop).
    float upgradePriceGrowth = 1.0f;
  };
  Shared shared;  // content

  // Level = lv with a full magazine of that level.
  void SetLevel(int lv);
  // The weapon object's own rigid body, or null for a catalogue entry without one.
  engine::Rigidbody* body() const;
  // One trigger pull; true when something was fired. The direction is the muzzle's, which the
  // holder keeps turned to the aim; the target point is not used.
  bool Shoot(const engine::Vector3& target);

  // Level-dependent values.
  int MaxAmmo() const;
  float WeaponDamage() const;         // damage × damageGrowth^Level
  float WeaponShootCooldown() const;  // shootCooldown × cooldownGrowth^Level
  float WeaponRecoilForce() const;    // recoilForce × recoilGrowth^Level
  int PriceUpgrade() const;           // coins for the next upgrade, see UpgradePrice
  float WeaponBaseDamage() const { return record.damage; }
  float WeaponBaseShootCooldown() const { return record.shootCooldown; }
  float WeaponBaseRecoilForce() const { return record.recoilForce; }
  bool CanBuyWithCoin() const { return record.priceCoin > 0; }
  bool CanBuyWithInapp() const { return record.priceInapp > 0.0f; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void SingleShoot();
  void MultipleShoot(int count);
  // `last`: the burst spends the last rounds, and the gun is dropped when it is over.
  engine::Coroutine coroBurstShot(int count, bool last);
  void GrenadeShoot();
  void BounceShoot();
  void RecoilForce();
  void DropAndDestroy();
  // A new projectile of `prefab` at the muzzle, facing its way; null without a template.
  Bullet* Launch(const engine::Template* prefab);
  void KeepUpright();
  void ShowPicture();

  engine::SpriteRenderer* picture_ = nullptr;
};
