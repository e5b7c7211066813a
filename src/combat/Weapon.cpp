#include "combat/Weapon.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Mathf.h"

namespace {
// float to the power of an int level, kept in float: std::pow(float, int) would widen to double.
float PowF(float base, int level) { return std::pow(base, static_cast<float>(level)); }
}  // namespace

void Weapon::SetLevel(int lv) {
  Level = lv;
  currentAmmo = MaxAmmo();
}

int Weapon::MaxAmmo() const { return baseAmmo + upgradeAmmo * Level; }
float Weapon::WeaponDamage() const { return damage * PowF(kDamageGrowth, Level); }
float Weapon::WeaponShootCooldown() const { return shootCooldown * PowF(kCooldownGrowth, Level); }
float Weapon::WeaponRecoilForce() const { return recoilForce * PowF(kRecoilGrowth, Level); }

int Weapon::PriceUpgrade() const {
  return engine::Mathf::RoundToInt(PowF(kPriceGrowth, Level) * static_cast<float>(priceCoin));
}

void Weapon::Start() { currentAmmo = MaxAmmo(); }

void Weapon::Update() {
  sinceShoot += engine::Time::DeltaTime();
  canShoot = sinceShoot > WeaponShootCooldown();
}

engine::Rigidbody* Weapon::body() const { return gameObject->GetComponent<engine::Rigidbody>(); }
