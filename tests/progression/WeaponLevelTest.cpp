/*
 * Checks how a weapon's level turns its base record into damage, cooldown, recoil, magazine size
 * and upgrade price, and when it may be bought or fired. Damage, cooldown and recoil are
 * multiplied by a growth factor per level, while ammo gains a fixed step. Tests change the record
 * before SetLevel, which also refills the magazine.
 */
#include <gtest/gtest.h>

#include "combat/Weapon.h"
#include "progression/Catalogue.h"
#include "support/SceneFixture.h"

namespace {

class WeaponLevelTest : public testing_support::SceneFixture {
 protected:
  Weapon* MakeWeapon() {
    Weapon* w = scene->CreateObject("Weapon")->AddComponent<Weapon>();
    w->shared.damageGrowth = 1.03f;  // the weapons' content gives these
    w->shared.cooldownGrowth = 0.97f;
    w->shared.recoilGrowth = 0.98f;
    // The growth start-up hands every weapon from the catalogue.
    w->shared.upgradePriceGrowth = Catalogue::Load(TUMBRA_CONTENT_DIR).economy.upgradePriceGrowth;
    w->record.priceCoin = 100;
    w->record.baseAmmo = 12;
    w->record.upgradeAmmo = 2;
    w->record.damage = 10;
    w->record.shootCooldown = 0.5f;
    w->record.recoilForce = 100;
    return w;
  }
};

TEST_F(WeaponLevelTest, LevelZeroIsTheBaseValues) {
  Weapon* w = MakeWeapon();
  // Any growth factor to the power 0 is 1, so the scaled values equal the base ones.
  w->SetLevel(0);
  EXPECT_FLOAT_EQ(w->WeaponDamage(), w->WeaponBaseDamage());
  EXPECT_FLOAT_EQ(w->WeaponShootCooldown(), w->WeaponBaseShootCooldown());
  EXPECT_FLOAT_EQ(w->WeaponRecoilForce(), w->WeaponBaseRecoilForce());
  EXPECT_EQ(w->MaxAmmo(), 12);
  EXPECT_EQ(w->currentAmmo, 12);
  EXPECT_EQ(w->PriceUpgrade(), 100);
}

TEST_F(WeaponLevelTest, ValuesScaleWithTheLevel) {
  Weapon* w = MakeWeapon();
  struct Row {
    int level;
    float damage, cooldown, recoil;
    int ammo;
  };
  // At level 10, damage is 10 * 1.03^10 = 13.439 and ammo is 12 + 10 * 2 = 32.
  for (Row r : {Row{1, 10.3f, 0.485f, 98.0f, 14}, Row{10, 13.4392f, 0.36871f, 81.7073f, 32},
                Row{19, 17.5351f, 0.28031f, 68.1233f, 50}}) {
    w->SetLevel(r.level);
    EXPECT_EQ(w->Level, r.level);
    EXPECT_NEAR(w->WeaponDamage(), r.damage, 1e-3f) << r.level;
    EXPECT_NEAR(w->WeaponShootCooldown(), r.cooldown, 1e-4f) << r.level;
    EXPECT_NEAR(w->WeaponRecoilForce(), r.recoil, 1e-3f) << r.level;
    EXPECT_EQ(w->MaxAmmo(), r.ammo) << r.level;
    EXPECT_EQ(w->currentAmmo, r.ammo) << "a full magazine of level " << r.level;
    // The base values never move.
    EXPECT_FLOAT_EQ(w->WeaponBaseDamage(), 10);
    EXPECT_FLOAT_EQ(w->WeaponBaseShootCooldown(), 0.5f);
    EXPECT_FLOAT_EQ(w->WeaponBaseRecoilForce(), 100);
  }
}

TEST_F(WeaponLevelTest, UpgradePriceRoundsHalvesToEven) {
  Weapon* w = MakeWeapon();
  struct Row {
    int priceCoin, level, price;
  };
  // The price grows by 1.25 per level: 100 * 1.25^2 = 156.25 pays 156. Exact halves go to the even
  // neighbour, so 2.5 gives 2 and 7.5 gives 8. A price of 0 stays 0 at any level.
  for (Row r : {Row{100, 0, 100}, Row{100, 1, 125}, Row{100, 2, 156}, Row{100, 3, 195},  // 156.25, 195.3125
                Row{2, 1, 2},                                                            // 2.5 down to even
                Row{6, 1, 8},                                                            // 7.5 up to even
                Row{10, 1, 12},                                                          // 12.5
                Row{500, 19, 34694}, Row{0, 7, 0}}) {
    w->record.priceCoin = r.priceCoin;
    w->SetLevel(r.level);
    EXPECT_EQ(w->PriceUpgrade(), r.price) << r.priceCoin << " at level " << r.level;
  }
}

TEST_F(WeaponLevelTest, BuyableByPricesAboveZero) {
  Weapon* w = MakeWeapon();
  w->record.priceCoin = 0;
  w->record.priceInapp = 0;
  EXPECT_FALSE(w->CanBuyWithCoin());
  EXPECT_FALSE(w->CanBuyWithInapp());
  // A fraction below 1 still counts as a price, so it must not be cut to a whole number before the
  // test.
  w->record.priceInapp = 0.99f;
  EXPECT_TRUE(w->CanBuyWithInapp());
  w->record.priceCoin = 1;
  EXPECT_TRUE(w->CanBuyWithCoin());
}

TEST_F(WeaponLevelTest, CanShootOnlyStrictlyAfterTheLevelsCooldown) {
  Weapon* w = MakeWeapon();
  w->record.shootCooldown = 0.1f;
  w->SetLevel(0);
  // Frames last 1/60 s. Six would land on the 0.1 s limit itself, where float rounding could
  // decide, so the checks fall at five and seven.
  Frames(5);  // 0.083 s
  EXPECT_FALSE(w->canShoot);
  Frames(2);  // 0.117 s
  EXPECT_TRUE(w->canShoot);
  EXPECT_EQ(w->currentAmmo, 12);
}

}  // namespace
