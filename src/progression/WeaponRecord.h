#pragma once

#include <string>

// How one trigger pull fires.
enum class Weapon_Attack_Type : int {
  Single = 0,    // one projectile with random spread; costs 1
  Multiple = 1,  // multipleShotCount projectiles in a fan; costs 1
  Burst = 2,     // burstShotCount projectiles 0.05 s apart; costs burstShotCount
  Grenade = 3,   // one grenade thrown under gravity; costs 1
  Bounce = 4,    // one bouncing projectile; costs 1
};

// One weapon of the catalogue as its content gives it; the weapon templates are built from these.
struct WeaponRecord {
  int id = 0;
  std::string itemName, sprName, sku;
  int priceCoin = 0;
  float priceInapp = 0;
  // Coins the upgrades start from when the weapon has no coin price (sold for money only).
  int upgradePriceCoin = 0;
  int baseAmmo = 0, upgradeAmmo = 0;
  float damage = 0, shootCooldown = 0, recoilForce = 0, spread = 0;
  Weapon_Attack_Type attackType = Weapon_Attack_Type::Single;
  int multipleShotCount = 1, burstShotCount = 1;
};
