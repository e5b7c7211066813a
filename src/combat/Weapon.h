#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progression/WeaponRecord.h"

class CharacterInformation;
namespace engine {
class Rigidbody;
}

// A gun in the arena or in a stickman's hand, and by the same object the weapon's catalogue
// entry in the shop. Values marked "content" come from the weapon's template and are never
// assigned at run time; the level-dependent values below scale them by Level.
class Weapon : public engine::Behaviour {
 public:
  int id = 0;  // content; catalogue id, the number in the key "Weapon" + id
  std::string itemName;  // content
  int priceCoin = 0;       // content; coins, 0 = not for coins; base of the upgrade price
  float priceInapp = 0.0f;  // content; money, 0 = not for money
  int baseAmmo = 0;         // content; ammunition at level 0
  int upgradeAmmo = 0;      // content; ammunition added per level
  std::string sprName;      // content; icon sprite
  std::string sku;          // content; product name of a purchase with money
  int Level = 0;            // 0 = not upgraded; set by SetLevel
  float damage = 0.0f;         // content; one projectile at level 0
  float shootCooldown = 0.0f;  // content; seconds between shots at level 0
  float recoilForce = 0.0f;    // content; impulse on the holder at level 0
  float spread = 0.0f;         // content; degrees of random turn of a Single shot, 0 = none
  float sinceShoot = 0.0f;     // seconds since the last shot, game time
  Weapon_Attack_Type attackType = Weapon_Attack_Type::Single;  // content
  bool canShoot = false;       // sinceShoot has passed this level's cooldown
  engine::Ref<CharacterInformation> owner;  // the holder, set and cleared by the fighting component
  int currentAmmo = 0;
  int multipleShotCount = 1;  // content; projectiles of one Multiple shot
  int burstShotCount = 1;     // content; projectiles of one Burst shot

  // Level = lv with a full magazine of that level.
  void SetLevel(int lv);
  // The weapon object's own rigid body, or null for a catalogue entry without one.
  engine::Rigidbody* body() const;

  // The upgrade table's growth per level, in single precision like the tables it comes from.
  static constexpr float kDamageGrowth = 1.03f;
  static constexpr float kCooldownGrowth = 0.97f;
  static constexpr float kRecoilGrowth = 0.98f;
  static constexpr float kPriceGrowth = 1.25f;

  // Level-dependent values.
  int MaxAmmo() const;
  float WeaponDamage() const;         // damage × kDamageGrowth^Level
  float WeaponShootCooldown() const;  // shootCooldown × kCooldownGrowth^Level
  float WeaponRecoilForce() const;    // recoilForce × kRecoilGrowth^Level
  int PriceUpgrade() const;           // priceCoin × kPriceGrowth^Level, halves to the even neighbour
  float WeaponBaseDamage() const { return damage; }
  float WeaponBaseShootCooldown() const { return shootCooldown; }
  float WeaponBaseRecoilForce() const { return recoilForce; }
  bool CanBuyWithCoin() const { return priceCoin > 0; }
  bool CanBuyWithInapp() const { return priceInapp > 0.0f; }

  void Start() override;
  void Update() override;
};
