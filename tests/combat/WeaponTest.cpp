// A weapon's rules: its level formulas and prices, the cooldown between trigger pulls, what each
// attack type fires and spends, the recoil that throws weapon and shooter, and the weapon going
// away once its last ammunition is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArmouryFixture.h"
#include "combat/CharacterFighting.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/Catalogue.h"

namespace {

using engine::Vector3;

// Ids chosen for what they fire: one bullet a pull, a burst of three, and a fan.
constexpr int kPistol = 0, kUzi = 2, kShotgun = 3;

class WeaponTest : public ArmouryFixture {
 protected:
  // Frames until the weapon's cooldown has passed, so the next pull fires.
  void Ready(Weapon* w) {
    // Puts the timer far past the cooldown instead of waiting it out, then runs a frame so the
    // weapon can update. The whole scene moves on by that frame, so callers read directions and
    // velocities afterwards.
    w->sinceShoot = 100.0f;
    Frames(1);
  }
};

TEST(WeaponLevels, FormulasScaleTheBaseValuesAndPricesRoundHalvesToEven) {
  engine::Scene scene;
  auto* w = scene.CreateObject("Weapon")->AddComponent<Weapon>();
  // The growth start-up hands every weapon from the catalogue.
  w->shared.upgradePriceGrowth = Catalogue::Load(TUMBRA_CONTENT_DIR).economy.upgradePriceGrowth;
  w->shared.damageGrowth = 1.03f;
  w->shared.cooldownGrowth = 0.97f;
  w->shared.recoilGrowth = 0.98f;
  w->record.priceCoin = 100;
  w->record.damage = 10.0f;
  w->record.shootCooldown = 0.5f;
  w->record.recoilForce = 200.0f;
  w->record.baseAmmo = 12;
  w->record.upgradeAmmo = 2;
  struct Case {
    int level;
    int price, ammo;
    float damage, cooldown, recoil;
  };
  const Case cases[] = {
      {0, 100, 12, 10.0f, 0.5f, 200.0f},
      {1, 125, 14, 10.3f, 0.485f, 196.0f},
      {2, 156, 16, 10.609f, 0.47045f, 192.08f},  // 156.25
      {3, 195, 18, 10.92727f, 0.4563365f, 188.2384f},  // 195.3125
      {10, 931, 32, 13.439164f, 0.3687185f, 163.41460f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    w->SetLevel(c.level);
    EXPECT_EQ(w->PriceUpgrade(), c.price);
    EXPECT_EQ(w->MaxAmmo(), c.ammo);
    EXPECT_EQ(w->currentAmmo, c.ammo) << "a level comes with a full magazine";
    EXPECT_NEAR(w->WeaponDamage(), c.damage, 1e-4f);
    EXPECT_NEAR(w->WeaponShootCooldown(), c.cooldown, 1e-5f);
    EXPECT_NEAR(w->WeaponRecoilForce(), c.recoil, 1e-3f);
    EXPECT_EQ(w->WeaponBaseDamage(), 10.0f);
    EXPECT_EQ(w->WeaponBaseShootCooldown(), 0.5f);
    EXPECT_EQ(w->WeaponBaseRecoilForce(), 200.0f);
  }
}

TEST_F(WeaponTest, HeldTriggerFiresOncePerCooldownAndRefusedPullsCostNothing) {
  Weapon* w = MakeWeapon(kPistol, {0, 3, 0});
  const float cooldown = w->WeaponShootCooldown();
  std::vector<int> shotFrames;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    if (w->Shoot(Vector3::Zero())) shotFrames.push_back(f);
  }
  ASSERT_GE(shotFrames.size(), 4u);
  EXPECT_EQ(w->currentAmmo, w->record.baseAmmo - static_cast<int>(shotFrames.size()));
  EXPECT_EQ(LiveShots(), shotFrames.size()) << "one bullet a shot, flying on";
  EXPECT_GT(shotFrames[0] * kFrame + kFrame, cooldown) << "a new weapon waits its cooldown too";
  for (size_t i = 1; i < shotFrames.size(); ++i) {
    float gap = static_cast<float>(shotFrames[i] - shotFrames[i - 1]) * kFrame;
    EXPECT_GT(gap, cooldown);
    EXPECT_LE(gap, cooldown + kFrame + 1e-4f);
  }
}

TEST_F(WeaponTest, TheLastShotDropsTheWeaponAtOnceAndItIsGoneASecondLater) {
  CharacterInformation* holder = Spawn(0.0f, 0);
  Frames(2);
  Weapon* w = MakeWeapon(kPistol, {0, 1, 0}, 1.0f, true);
  auto* fighting = holder->GetComponent<CharacterFighting>();
  fighting->PickupWeapon(w, true);
  ASSERT_TRUE(fighting->hasWeapon());
  Ready(w);
  w->currentAmmo = 1;
  ASSERT_TRUE(w->Shoot(Vector3::Zero()));
  EXPECT_FALSE(fighting->hasWeapon()) << "dropped in the same call";
  EXPECT_FALSE(w->owner);
  // The raw pointer dangles once the weapon is destroyed, so its life is followed through a Ref,
  // which then reads false. The checks at 0.9 s and 1.1 s bracket the one-second delay.
  engine::Ref<Weapon> spent(w);
  Seconds(0.9f);
  EXPECT_TRUE(spent) << "it lies a while";
  EXPECT_FALSE(spent->Shoot(Vector3::Zero())) << "empty";
  Seconds(0.2f);
  EXPECT_FALSE(spent);
}

TEST_F(WeaponTest, ABurstWithTooLittleAmmunitionFiresInFullAndIsThrownAway) {
  Weapon* w = MakeWeapon(kUzi, {0, 3, 0});
  ASSERT_EQ(w->record.burstShotCount, 3);
  Ready(w);
  w->currentAmmo = 2;
  ASSERT_TRUE(w->Shoot(Vector3::Zero()));
  EXPECT_EQ(LiveShots(), 1u) << "the burst's shots follow 0.05 s apart";
  Seconds(0.2f);
  EXPECT_EQ(LiveShots(), 3u);
  EXPECT_LE(w->currentAmmo, 0);
  engine::Ref<Weapon> spent(w);
  Seconds(1.0f);
  EXPECT_FALSE(spent);
  EXPECT_EQ(LiveShots(), 3u) << "its shots outlive it";
}

// The trigger pull that spends the last rounds of a burst weapon: the gun stays in the hand
// until the burst is out, so every shot leaves the aimed muzzle crediting its shooter, and none
// comes back at the shooter from a falling gun.
TEST_F(WeaponTest, TheLastBurstLeavesTheShootersHandBeforeTheGunDrops) {
  CharacterInformation* holder = Spawn(0.0f, 0);
  Frames(2);
  Weapon* w = MakeWeapon(kUzi, {0, 1, 0}, 1.0f, true);
  auto* fighting = holder->GetComponent<CharacterFighting>();
  fighting->PickupWeapon(w, true);
  ASSERT_TRUE(fighting->hasWeapon());
  Seconds(0.5f);
  Ready(w);
  w->currentAmmo = w->record.burstShotCount;
  const float full = Health(holder).currentHealth;
  ASSERT_TRUE(w->Shoot(Vector3::Zero()));
  EXPECT_TRUE(fighting->hasWeapon()) << "held while the burst goes on";
  std::vector<engine::Ref<Bullet>> shots;
  for (int f = 0; f < 30; ++f) {
    for (Bullet* b : ProjectileRegistry::Live()) {
      if (std::none_of(shots.begin(), shots.end(), [b](const engine::Ref<Bullet>& r) { return r.get() == b; }))
        shots.emplace_back(b);
    }
    Frames(1);
  }
  ASSERT_EQ(shots.size(), static_cast<size_t>(w->record.burstShotCount));
  for (const auto& b : shots) {
    if (b) {
      EXPECT_EQ(b->shooter.get(), holder) << "every shot of the burst credits its shooter";
    }
  }
  EXPECT_FALSE(fighting->hasWeapon()) << "dropped once the burst is out";
  Seconds(1.0f);
  EXPECT_EQ(Health(holder).currentHealth, full) << "no shot of its own burst came back at it";
  EXPECT_TRUE(holder->isAlive);
}

// A Multiple shot fans its projectiles 10 degrees apart about the muzzle, spends one round
// however many it fires, and kicks the weapon back even when it fires none.
TEST_F(WeaponTest, AMultipleShotFansItsCountAndSpendsOneRound) {
  struct Case {
    int count;
    std::vector<float> angles;  // degrees from the muzzle's forward, turned about its x axis
  };
  const Case cases[] = {{0, {}}, {1, {0}}, {4, {-20, -10, 0, 10}}, {5, {-20, -10, 0, 10, 20}}};
  float z = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ProjectileRegistry::DestroyAll();
    Frames(1);
    Weapon* w = MakeWeapon(kShotgun, {0, 4, z += 3.0f}, 1.0f, true);
    w->body()->useGravity = false;
    w->record.multipleShotCount = c.count;
    Ready(w);
    int ammo = w->currentAmmo;
    Vector3 forward = w->muzzleTransform->Forward();
    Vector3 axis = w->muzzleTransform->Right();
    ASSERT_TRUE(w->Shoot(Vector3::Zero()));
    EXPECT_EQ(w->currentAmmo, ammo - 1);
    std::vector<float> angles;
    for (Bullet* b : ProjectileRegistry::Live())
      angles.push_back(Vector3::SignedAngle(forward, b->transform->Forward(), axis));
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), c.angles.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 0.01f);
    Frames(1);
    EXPECT_LT(Vector3::Dot(w->body()->Velocity(), forward), -1.0f) << "the recoil kicks the weapon back";
  }
}

// The picture keeps the muzzle at the barrel's end whichever way the gun points or rolls.
TEST_F(WeaponTest, ThePictureFollowsTheBarrel) {
  struct Case {
    float towardsZ;  // +1 points screen-left
    float roll;      // degrees about the barrel
    bool mirrored;
  };
  // The picture is mirrored when exactly one of the two applies, pointing screen-left or being
  // rolled over; both together cancel out.
  for (const Case& c : {Case{-1, 0, false}, Case{1, 0, true}, Case{-1, 180, true}, Case{1, 180, false}}) {
    SCOPED_TRACE(testing::Message() << c.towardsZ << " " << c.roll);
    Weapon* w = MakeWeapon(kPistol, {0, 3, 0}, c.towardsZ);
    // Multiplying on the right applies the roll about the weapon's own barrel axis, after it has
    // been pointed.
    w->transform->SetRotation(w->transform->Rotation() * engine::Quaternion::AngleAxis(c.roll, Vector3::Right()));
    Frames(1);
    EXPECT_EQ(w->GetComponentInChildren<engine::SpriteRenderer>()->flipX, c.mirrored);
    engine::Destroy(w->gameObject);
  }
}

TEST_F(WeaponTest, RecoilThrowsTheShooterBack) {
  CharacterInformation* holder = Spawn(0.0f, 0);
  Frames(30);
  Weapon* w = MakeWeapon(kShotgun, holder->mainRig->Position(), 1.0f, true);
  holder->GetComponent<CharacterFighting>()->PickupWeapon(w, true);
  Ready(w);
  Vector3 back = -w->muzzleTransform->Forward();
  // Read after the pickup and the extra frame, so the difference leaves out motion the stickman
  // already had and covers just the frame after the shot.
  Vector3 before = holder->mainRig->Velocity();
  ASSERT_TRUE(w->Shoot(Vector3::Zero()));
  Frames(1);
  EXPECT_GT(Vector3::Dot(holder->mainRig->Velocity() - before, back), 2.0f);
}

}  // namespace
