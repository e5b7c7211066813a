/*
 * Drives the coin shop against a fake store and checks what ends up in the player's saved data.
 * Buying only starts a purchase; goods arrive when the store reports completion, which the tests
 * trigger by hand along with restores and failures. Now() takes a snapshot of eight saved values,
 * so one comparison catches a missing grant as well as an unwanted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/CoinShop.h"
#include "progression/PersistenData.h"
#include "support/SceneFixture.h"

namespace {

using engine::Prefs;
using R = ShopResult;

class CoinShopTest : public testing_support::SceneFixture {
 protected:
  // What a bundle leaves in the store.
  struct Save {
    // A new player's snapshot is 0 coins, 3 of each power-up, weapon 15 at -1 for not owned, and
    // the three flags at 0.
    int coins, heal, immo, freeze, weapon15, removeAds, starter, special;
    bool operator==(const Save&) const = default;
  };
  // The braces fill Save in the order of its fields. They are all int, so a swapped pair would
  // still compile and compare the wrong values.
  static Save Now() {
    return {PersistenData::Coin(),           PersistenData::HealPowerUps(),          PersistenData::ImmoPowerUps(),
            PersistenData::FreezePowerUps(), PersistenData::GetWeaponLevel(15),      Prefs::GetInt("keyromoveads", 0),
            Prefs::GetInt("key_buystarterpack", 0), Prefs::GetInt("key_buyspecialoffer", 0)};
  }

  // Declared before the shop, which takes its address: members are built in this order and
  // destroyed in reverse, so the store outlives the shop.
  testing_support::FakeStore store;
  CoinShop shop{&store, Catalogue::Load(TUMBRA_CONTENT_DIR).economy.bundles};
};

TEST_F(CoinShopTest, EachPackPaysExactlyItsCoinsEveryTimeItIsBought) {
  struct Row {
    const char* sku;
    int coins;
  };
  const Row rows[] = {{"tumbra_coin_099", 2000},
                      {"tumbra_coin_499", 12500},
                      {"tumbra_coin_999", 30000},
                      {"tumbra_coin_1999", 45000},
                      {"tumbra_coin_4999", 160000}};
  // The tiles show what the packs pay.
  Catalogue catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
  ASSERT_EQ(catalogue.coinPacks.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(catalogue.coinPacks[i].sku, rows[i].sku);
    EXPECT_EQ(catalogue.coinPacks[i].coin, CoinShop::PackCoins(rows[i].sku));
  }
  int expected = 0;
  for (const Row& r : rows) {
    EXPECT_EQ(shop.Buy(r.sku), R::PurchaseStarted);
    EXPECT_EQ(PersistenData::Coin(), expected) << "nothing before the store completes";
    store.Complete(r.sku);
    expected += r.coins;
    EXPECT_EQ(PersistenData::Coin(), expected) << r.sku;
  }
  store.Complete("tumbra_coin_099");
  EXPECT_EQ(PersistenData::Coin(), expected + 2000) << "packs sell again and again";
  EXPECT_EQ(Prefs::GetInt("keyromoveads", 0), 0) << "packs do not remove ads";

  store.Complete("tumbra_weapon_golden_gun");
  store.Complete("tumbra_coin_12345");
  EXPECT_EQ(PersistenData::Coin(), expected + 2000) << "other names are not the coin shop's";
  EXPECT_EQ(shop.Buy("tumbra_coin_12345"), R::NotForSale);
}

TEST_F(CoinShopTest, TheStarterPackPaysOnceAndRemovesAds) {
  EXPECT_EQ(shop.BuyStarterPack(), R::PurchaseStarted);
  EXPECT_EQ(store.requested, (std::vector<std::string>{"starterpack099"}));
  store.Complete("starterpack099");
  // The power-ups stay at the 3 a new player has, because this pack holds none.
  EXPECT_EQ(Now(), (Save{3000, 3, 3, 3, -1, 1, 1, 0}));
  EXPECT_TRUE(CoinShop::StarterPackBought());
  EXPECT_EQ(shop.BuyStarterPack(), R::AlreadyOwned) << "not offered again";
  store.Complete("starterpack099");  // the store reports it twice
  EXPECT_EQ(Now(), (Save{3000, 3, 3, 3, -1, 1, 1, 0}));
}

TEST_F(CoinShopTest, TheSpecialOfferGrantsEverythingOnceAndHandsWeaponFifteenOverNew) {
  // Level 6 is there to be lost: the offer hands the weapon over at level 0.
  PersistenData::SetWeaponLevel(15, 6);
  PersistenData::SetHealPowerUps(1);
  store.Complete("specialoffer499");
  // The five power-ups are added to what is owned: heal goes from 1 to 6, the other two from 3 to
  // 8.
  EXPECT_EQ(Now(), (Save{10000, 6, 8, 8, 0, 1, 0, 1}));
  EXPECT_EQ(shop.BuySpecialOffer(), R::AlreadyOwned);
  PersistenData::SetWeaponLevel(15, 2);
  store.Complete("specialoffer499");
  EXPECT_EQ(Now(), (Save{10000, 6, 8, 8, 2, 1, 0, 1})) << "a repeated report pays nothing and keeps the weapon";
}

TEST_F(CoinShopTest, RestoringGivesBackAdRemovalAndTheWeaponButNeverPaysAgain) {
  // A new install restores both bundles.
  store.Restore("starterpack099");
  store.Restore("specialoffer499");
  store.Restore("tumbra_coin_4999");
  // The weapon goes from -1 to 0 and the flags are set, while coins and power-ups stay as they
  // were.
  EXPECT_EQ(Now(), (Save{0, 3, 3, 3, 0, 1, 1, 1}));

  // The same install restores again after upgrading the weapon.
  PersistenData::SetWeaponLevel(15, 9);
  store.Restore("specialoffer499");
  // The weapon keeps level 9; granting it afresh would have put it back to 0.
  EXPECT_EQ(Now(), (Save{0, 3, 3, 3, 9, 1, 1, 1}));
}

TEST_F(CoinShopTest, AFailedPurchaseGrantsNothingAndIsLoggedOnce) {
  shop.BuySpecialOffer();
  store.Fail("specialoffer499");
  store.Fail("tumbra_weapon_blaster");  // the item shop's to report
  EXPECT_EQ(Now(), (Save{0, 3, 3, 3, -1, 0, 0, 0}));
  EXPECT_EQ(engine::Log::Count("The purchase of product specialoffer499 has failed."), 1);
  EXPECT_EQ(engine::Log::Count("tumbra_weapon_blaster"), 0);
}

TEST_F(CoinShopTest, WithoutAStoreNothingIsSold) {
  // A null store is a valid way to build the shop: even a pack it knows is then not for sale.
  CoinShop closed(nullptr, Catalogue::Load(TUMBRA_CONTENT_DIR).economy.bundles);
  EXPECT_EQ(closed.Buy("tumbra_coin_099"), R::NotForSale);
}

}  // namespace
