/*
 * Checks the item shop's rules one by one: buying with coins, wearing outfits, upgrading with
 * coins or an ad, buying weapons for money and earning free coins. The shop runs on the loaded
 * catalogue with a fake ad source and a fake store, so a request and its outcome are separate
 * steps and the state between them can be checked. Each test sets a balance or a level, calls the
 * shop and compares both the returned result and the stored data, since a refusal must also leave
 * the data unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAds.h"
#include "FakeStore.h"
#include "combat/Weapon.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "support/SceneFixture.h"

namespace {

using engine::Prefs;
using R = ShopResult;

class ItemShopTest : public testing_support::SceneFixture {
 protected:
  // The base set-up runs first, since the outfit is written to the store afterwards. The shop
  // keeps working with the fixture's own ads and store, which the tests then finish, complete or
  // fail by hand.
  void SetUp() override {
    SceneFixture::SetUp();
    catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
    shop = std::make_unique<ItemShop>(catalogue, &ads, &store);
    Prefs::SetInt("Outfit0", 0);  // as every start-up writes it
  }

  // Gives -1 for a weapon that is not owned and 0 to 19 for an owned one.
  static int Level(int id) { return PersistenData::GetWeaponLevel(id); }

  Catalogue catalogue;
  testing_support::FakeAds ads;
  testing_support::FakeStore store;
  // Declared last so that it is destroyed first, before the ads and the store it was given
  // pointers to.
  std::unique_ptr<ItemShop> shop;
};

TEST_F(ItemShopTest, AWeaponBoughtWithCoinsIsPaidOnceAndOwnedAtLevelZero) {
  PersistenData::SetCoin(1000);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Weapon, 0), R::Bought);  // the pistol, 500
  EXPECT_EQ(PersistenData::Coin(), 500);
  EXPECT_EQ(Level(0), 0);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Weapon, 0), R::AlreadyOwned);
  EXPECT_EQ(PersistenData::Coin(), 500);

  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Weapon, 1), R::NotEnoughCoins);  // the revolver, 1200
  EXPECT_EQ(PersistenData::Coin(), 500);
  EXPECT_EQ(Level(1), -1);

  // With a million coins in hand, the refusals below cannot come from a small balance.
  PersistenData::SetCoin(1000000);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Weapon, 15), R::NotForSale) << "sold for money only";
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Weapon, 99), R::UnknownItem);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::SpecialBundle, 0), R::NotForSale);
  EXPECT_EQ(PersistenData::Coin(), 1000000);
  EXPECT_EQ(Level(15), -1);
}

TEST_F(ItemShopTest, ABoughtOutfitIsWornAtOnceAndEquipSwitchesBackToTheDefault) {
  PersistenData::SetCoin(5000);
  EXPECT_EQ(shop->EquipOutfit(3), R::NotOwned);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Outfit, 3), R::Bought);  // Hero, 5000
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_EQ(PersistenData::GetOutfitLevel(3), 0);
  EXPECT_EQ(PersistenData::UsingOutfit(), 3);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Outfit, 3), R::AlreadyOwned);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::Outfit, 0), R::AlreadyOwned);

  // Tapping the outfit being worn takes it off and puts the default, 0, back on. The default
  // itself has nothing to fall back to, so tapping it reports Equipped each time.
  EXPECT_EQ(shop->EquipOutfit(3), R::Unequipped);
  EXPECT_EQ(PersistenData::UsingOutfit(), 0);
  EXPECT_EQ(shop->EquipOutfit(0), R::Equipped);
  EXPECT_EQ(PersistenData::UsingOutfit(), 0) << "tapping the worn default keeps it";
  EXPECT_EQ(shop->EquipOutfit(3), R::Equipped);
  EXPECT_EQ(PersistenData::UsingOutfit(), 3);
  EXPECT_EQ(shop->EquipOutfit(0), R::Equipped);
  EXPECT_EQ(PersistenData::UsingOutfit(), 0);
  EXPECT_EQ(shop->EquipOutfit(7), R::UnknownItem);
}

TEST_F(ItemShopTest, APowerUpBoughtWaitsInTheShopsStock) {
  // Two purchases at 400 leave 1000 - 800 = 200, which is too little for a third.
  PersistenData::SetCoin(1000);
  int freeze = static_cast<int>(PowerUpType::Freeze);  // 400
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::PowerUp, freeze), R::Bought);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::PowerUp, freeze), R::Bought);
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::PowerUp, freeze), R::NotEnoughCoins);
  EXPECT_EQ(PersistenData::Coin(), 200);
  EXPECT_EQ(Prefs::GetInt("PowerUpFreeze", 0), 2);
  EXPECT_EQ(PersistenData::FreezePowerUps(), 3) << "the in-play counter moves only when play takes them";
  EXPECT_EQ(shop->BuyWithCoin(ShopItemType::PowerUp, 3), R::UnknownItem);
}

TEST_F(ItemShopTest, UpgradesClimbToNineteenWithAnAdInsteadOfCoinsAtFourNineAndFourteen) {
  PersistenData::SetWeaponLevel(0, 0);  // the pistol, 500 coins
  // Large enough for the whole climb, so no step can fail for lack of coins.
  PersistenData::SetCoin(10000000);
  int spent = 0;
  for (int level = 0; level < 19; ++level) {
    SCOPED_TRACE(level);
    int before = PersistenData::Coin();
    // The level decides how the next step is paid: 4, 9 and 14 take an ad, the other 16 steps take
    // coins. The level moves only when the ad finishes, so it is checked both before and after.
    if (level == 4 || level == 9 || level == 14) {
      EXPECT_EQ(shop->UpgradeWeapon(0), R::AdRequested);
      EXPECT_EQ(Level(0), level) << "not before the ad is watched";
      ads.Finish(true);
      EXPECT_EQ(PersistenData::Coin(), before) << "the ad is the price";
    } else {
      EXPECT_EQ(shop->UpgradeWeapon(0), R::Upgraded);
      spent += before - PersistenData::Coin();
      // The price is looked up with the level held before the upgrade, because the stored level is
      // already one higher here.
      EXPECT_EQ(before - PersistenData::Coin(), shop->PriceUpgrade(catalogue.weapons[0], level));
    }
    EXPECT_EQ(Level(0), level + 1);
  }
  EXPECT_EQ(shop->UpgradeWeapon(0), R::MaxLevel);
  EXPECT_EQ(Level(0), 19);
  EXPECT_EQ(ads.shown, 3);
  EXPECT_GT(spent, 0);
  EXPECT_EQ(shop->UpgradeWeapon(1), R::NotOwned);
}

TEST_F(ItemShopTest, TheAdRouteWithoutAnAdOrWithASkippedAdChangesNothing) {
  // Level 4 is one of the levels paid with an ad, so an empty balance is no obstacle and only the
  // ad decides.
  PersistenData::SetWeaponLevel(2, 4);
  PersistenData::SetCoin(0);
  ads.ready = false;
  EXPECT_EQ(shop->UpgradeWeapon(2), R::NoAdReady);
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::NoAdReady);
  ads.ready = true;
  EXPECT_EQ(shop->UpgradeWeapon(2), R::AdRequested);
  ads.Finish(false);
  EXPECT_EQ(Level(2), 4);
  // One ad pays one upgrade, whatever changed the level while it played.
  EXPECT_EQ(shop->UpgradeWeapon(2), R::AdRequested);
  // The level moves from 4 to 5 while the ad is out. The finished ad must leave it at 5 and not
  // add a second step to 6.
  PersistenData::SetWeaponLevel(2, 5);
  ads.Finish(true);
  EXPECT_EQ(Level(2), 5);
  EXPECT_EQ(PersistenData::Coin(), 0) << "and the balance never goes below 0";
}

TEST_F(ItemShopTest, ATooSmallBalanceNeverUpgrades) {
  PersistenData::SetWeaponLevel(5, 3);  // the sniper, 4500 × 1.25³ = 8789.06 → 8789
  // One coin below the price is refused and the exact price is accepted, which leaves 0. This pins
  // down both the comparison and the rounding down of 8789.06.
  PersistenData::SetCoin(8788);
  EXPECT_EQ(shop->UpgradeWeapon(5), R::NotEnoughCoins);
  EXPECT_EQ(Level(5), 3);
  PersistenData::SetCoin(8789);
  EXPECT_EQ(shop->UpgradeWeapon(5), R::Upgraded);
  EXPECT_EQ(PersistenData::Coin(), 0);
}

// The rule's price and the weapon's own upgrade price (what the weapon tells its screen) agree for
// every coin weapon at every level; the money-only weapons upgrade from their own upgrade price.
TEST_F(ItemShopTest, UpgradePricesMatchTheWeaponsAndMoneyOnlyWeaponsHaveOne) {
  Weapon* w = scene->CreateObject("Weapon")->AddComponent<Weapon>();
  w->shared.upgradePriceGrowth = catalogue.economy.upgradePriceGrowth;  // as the weapon catalogue hands it
  for (const WeaponRecord& r : catalogue.weapons) {
    // A coin price of 0 marks a weapon sold for money only. It has no price to grow from, so its
    // separate upgrade price is the one charged at level 0.
    if (r.priceCoin == 0) {
      EXPECT_GT(r.upgradePriceCoin, 0) << r.itemName;
      EXPECT_EQ(shop->PriceUpgrade(r, 0), r.upgradePriceCoin) << r.itemName;
      continue;
    }
    // One weapon object stands in for every record in turn. Its price and level must both be set
    // before it is asked, or it would answer for the record or level before.
    w->record.priceCoin = r.priceCoin;
    for (int level = 0; level <= 19; ++level) {
      w->SetLevel(level);
      EXPECT_EQ(shop->PriceUpgrade(r, level), w->PriceUpgrade()) << r.itemName << " at " << level;
    }
  }
  // With a growth of 1.25 per level, 12500 is one step up from 10000 and 6250 is two steps up from
  // 4000.
  EXPECT_EQ(shop->PriceUpgrade(catalogue.weapons[15], 1), 12500);
  EXPECT_EQ(shop->PriceUpgrade(catalogue.weapons[13], 2), 6250);
}

TEST_F(ItemShopTest, APurchaseUnlocksOnlyTheWeaponItNames) {
  EXPECT_EQ(shop->BuyWithInapp(0), R::NotForSale) << "the pistol has no money price";
  // The call only sends the request to the store. The weapon is granted when the store reports the
  // product as completed, and the reported name picks the weapon: the blaster further down unlocks
  // without having been requested here.
  EXPECT_EQ(shop->BuyWithInapp(15), R::PurchaseStarted);
  ASSERT_EQ(store.requested, (std::vector<std::string>{"tumbra_weapon_golden_gun"}));
  EXPECT_EQ(Level(15), -1) << "nothing before the store completes";

  // A coin pack completes while the golden gun is on display: it unlocks nothing here.
  store.Complete("tumbra_coin_499");
  EXPECT_EQ(Level(15), -1);
  store.Complete("tumbra_weapon_blaster");
  EXPECT_EQ(Level(14), 0);
  EXPECT_EQ(Level(15), -1);
  store.Complete("tumbra_weapon_golden_gun");
  EXPECT_EQ(Level(15), 0);

  // An upgraded level makes a repeated grant visible, because granting the weapon again at level 0
  // would wipe out the 7.
  PersistenData::SetWeaponLevel(15, 7);
  store.Complete("tumbra_weapon_golden_gun");
  store.Restore("tumbra_weapon_golden_gun");
  EXPECT_EQ(Level(15), 7) << "a repeated report keeps the upgrades";
  EXPECT_EQ(shop->BuyWithInapp(15), R::AlreadyOwned);

  // A restored weapon that is not owned yet is granted at level 0, just like a completed purchase,
  // and moves no coins.
  store.Restore("tumbra_weapon_ricochet");
  EXPECT_EQ(Level(13), 0);
  EXPECT_EQ(PersistenData::Coin(), 0);
}

TEST_F(ItemShopTest, AFailedWeaponPurchaseChangesNothingAndIsLoggedOnce) {
  // The failure has to leave the weapon at -1, so that it still counts as not owned.
  shop->BuyWithInapp(14);
  store.Fail("tumbra_weapon_blaster");
  store.Fail("tumbra_coin_099");  // not the item shop's to report
  EXPECT_EQ(Level(14), -1);
  EXPECT_EQ(engine::Log::Count("The purchase of product tumbra_weapon_blaster has failed."), 1);
  EXPECT_EQ(engine::Log::Count("tumbra_coin_099"), 0);
}

// The first completion uses up the request, so the repeated report finds nothing to pay. A skipped
// ad pays nothing either, and the balance stays at 250 through both.
TEST_F(ItemShopTest, FreeCoinsArePaidOnlyWhenTheAdIsWatched) {
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::AdRequested);
  EXPECT_EQ(PersistenData::Coin(), 0);
  ads.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 250);
  ads.Finish(true);  // a second report of the same ad
  EXPECT_EQ(PersistenData::Coin(), 250);
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::AdRequested);
  ads.Finish(false);
  EXPECT_EQ(PersistenData::Coin(), 250);
}

}  // namespace
