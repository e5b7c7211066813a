/*
 * Runs the shops and the daily reward together on shared ad and store services and checks that
 * each payment reaches the flow that asked for it, once. The ad and purchase flows go through the
 * real services with scripted providers behind them, while the stale-marker and random-sequence
 * tests end ads and purchases by hand on the fakes. Balances, levels and flags are read back from
 * the stored data, so a wrong payment shows even when the action returned the right result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeAds.h"
#include "FakeStore.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/CoinShop.h"
#include "progression/DailyReward.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "services/AdService.h"
#include "services/PurchaseService.h"
#include "support/SceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "support/ScriptedStoreProvider.h"
#include "ui/ServiceInappStore.h"
#include "ui/ServiceRewardedAds.h"

namespace {

using R = ShopResult;

// The menu's ad flows on the real ad service, next to a flow of play (the revival) that asks the
// service directly with its own marker.
class AdFlowsTest : public testing_support::SceneFixture {
 protected:
  // The provider goes in before anything can ask for an ad. The shop and the reward get the same
  // ads object, so their claims meet there. The reward is put on offer at once: on a fresh store
  // that is day one, 100 coins, or 200 with the ad.
  void SetUp() override {
    SceneFixture::SetUp();
    AdService::SetProvider(&provider);
    ads = std::make_unique<ServiceRewardedAds>();
    shop = std::make_unique<ItemShop>(Catalogue::Load(TUMBRA_CONTENT_DIR), ads.get(), nullptr);
    reward = std::make_unique<DailyReward>(std::vector<int>{100, 200}, ads.get());
    reward->CheckToShowDailyReward();
    // This handler hears each completed ad, whoever asked for it, and counts a revival only while
    // its own marker is set. Clearing the marker afterwards keeps a later menu ad from counting as
    // another revival.
    revivalToken = AdService::RewardedAdCompleted.Subscribe([this](const std::string&, const std::string&) {
      if (revivalMarker) ++revivals;
      revivalMarker = false;
    });
  }
  // The subscription ends first because its handler uses this fixture. The reward and the shop go
  // before the ads object whose raw pointer they were given, and the service lets go of the
  // provider before the fixture that owns it is destroyed.
  void TearDown() override {
    AdService::RewardedAdCompleted.Unsubscribe(revivalToken);
    reward.reset();
    shop.reset();
    ads.reset();
    AdService::SetProvider(nullptr);
    SceneFixture::TearDown();
  }

  // The marker is set before the ad is shown, because an ad can complete inside the call, as with
  // Ending::Complete, and the handler must already find it.
  void AskRevival() {
    revivalMarker = true;
    AdService::ShowRewardedAd();
  }

  ScriptedAdProvider provider;
  std::unique_ptr<ServiceRewardedAds> ads;
  std::unique_ptr<ItemShop> shop;
  std::unique_ptr<DailyReward> reward;
  engine::EventToken revivalToken;
  bool revivalMarker = false;
  int revivals = 0;
};

TEST_F(AdFlowsTest, EachCompletedAdPaysTheFlowThatAskedAndNoOther) {
  // Hold keeps the ad open until Finish, so asking and paying are separate steps here.
  provider.rewardedEnding = ScriptedAdProvider::Ending::Hold;
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::AdRequested);
  provider.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 250);
  EXPECT_TRUE(reward->Offered()) << "the reward did not ask";
  EXPECT_EQ(revivals, 0);

  AskRevival();
  provider.Finish(true);
  EXPECT_EQ(revivals, 1);
  EXPECT_EQ(PersistenData::Coin(), 250) << "the revival's ad pays no menu flow";

  // Day one doubled is 2 × 100, which takes the balance from 250 to 450.
  ASSERT_TRUE(reward->WatchAds());
  provider.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 250 + 200);
  EXPECT_EQ(revivals, 1);
  EXPECT_EQ(provider.rewardedShown, 3);
}

// The Skip and Complete endings need no call to Finish. If the skipped ad left the free-coins
// marker set, the second ad would pay 250 + 200 = 450 instead of 200.
TEST_F(AdFlowsTest, AnAdClosedEarlyPaysNobodyAndTheNextAdPaysOnlyItsAsker) {
  provider.rewardedEnding = ScriptedAdProvider::Ending::Skip;
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::AdRequested);
  EXPECT_EQ(PersistenData::Coin(), 0);
  provider.rewardedEnding = ScriptedAdProvider::Ending::Complete;
  ASSERT_TRUE(reward->WatchAds());
  EXPECT_EQ(PersistenData::Coin(), 200) << "the doubled day and not the free coins";
}

TEST_F(AdFlowsTest, WithNoAdAnywhereTheButtonsDoNothing) {
  provider.rewardedReady = false;
  EXPECT_EQ(shop->WatchVideoGet250Coins(), R::NoAdReady);
  EXPECT_FALSE(reward->WatchAds());
  EXPECT_EQ(provider.rewardedShown, 0);
  EXPECT_EQ(PersistenData::Coin(), 0);
}

// An ad that never reports back (a network that goes quiet) leaves a marker set; the next flow's
// claim ends it, so the next ad does not pay both.
class RewardedAdsTest : public testing_support::SceneFixture {};

TEST_F(RewardedAdsTest, AStaleMarkerIsClearedByTheNextClaim) {
  testing_support::FakeAds ads;
  Catalogue catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
  ItemShop shop(catalogue, &ads, nullptr);
  DailyReward reward({100}, &ads);
  reward.CheckToShowDailyReward();
  EXPECT_EQ(shop.WatchVideoGet250Coins(), R::AdRequested);
  // The free-coins ad above was never finished, so its marker is still set when the reward makes
  // its claim.
  ASSERT_TRUE(reward.WatchAds());
  ads.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 200) << "the doubled day, without the free coins";
}

// Both shops on the real purchase service: each product is granted once, by the shop that sells it.
class PurchaseFlowsTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    PurchaseService::SetProvider(&provider);
  }
  void TearDown() override {
    PurchaseService::SetProvider(nullptr);
    SceneFixture::TearDown();
  }
  ScriptedStoreProvider provider;
};

TEST_F(PurchaseFlowsTest, AProductIsGrantedExactlyOnceByTheShopThatSellsIt) {
  // One store object serves both shops, so each of them has to leave alone the products that the
  // other one sells.
  ServiceInappStore store;
  Catalogue catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
  ItemShop items(catalogue, nullptr, &store);
  CoinShop coins(&store, catalogue.economy.bundles);
  EXPECT_EQ(items.BuyWithInapp(13), R::PurchaseStarted);
  EXPECT_EQ(coins.Buy("tumbra_coin_999"), R::PurchaseStarted);
  EXPECT_EQ(coins.BuyStarterPack(), R::PurchaseStarted);
  EXPECT_EQ(provider.requested,
            (std::vector<std::string>{"tumbra_weapon_ricochet", "tumbra_coin_999", "starterpack099"}));
  // The scripted store has completed the purchases by now without a further call. Level 0 means
  // owned without upgrades, and -1 means not owned.
  EXPECT_EQ(PersistenData::GetWeaponLevel(13), 0);
  EXPECT_EQ(PersistenData::Coin(), 30000 + 3000);
  for (int id = 0; id < 16; ++id) {
    if (id != 13) {
      EXPECT_EQ(PersistenData::GetWeaponLevel(id), -1) << id;
    }
  }

  // A new install: the store reports what was bought; coins are not paid again.
  engine::Prefs::OpenInMemory();
  // The special offer was not bought above: the restore goes by what the store reports. The
  // balance starts from 0 in the new store, so a second payment for the starter pack would show.
  provider.owned = {"tumbra_weapon_ricochet", "starterpack099", "specialoffer499"};
  PurchaseService::RestorePurchases();
  EXPECT_EQ(PersistenData::GetWeaponLevel(13), 0);
  EXPECT_EQ(PersistenData::GetWeaponLevel(15), 0);
  EXPECT_EQ(engine::Prefs::GetInt("keyromoveads", 0), 1);
  EXPECT_TRUE(AdService::AdsRemoved());
  EXPECT_TRUE(CoinShop::StarterPackBought());
  EXPECT_TRUE(CoinShop::SpecialOfferBought());
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_EQ(PersistenData::HealPowerUps(), 3);
}

// Any sequence of shop actions: the balance never goes below 0 and every change of it is exactly
// what the action's result says was paid or earned.
class ShopSequenceTest : public testing_support::SceneFixture {};

TEST_F(ShopSequenceTest, EveryCoinThatMovesIsAccountedFor) {
  Catalogue catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
  testing_support::FakeAds ads;
  testing_support::FakeStore store;
  ItemShop shop(catalogue, &ads, &store);
  CoinShop coins(&store, catalogue.economy.bundles);
  engine::Prefs::SetInt("Outfit0", 0);
  bool freeCoinsAsked = false;  // the ad out was asked for by the free-coins button
  // Each step works out the expected balance from the action's result alone and compares it with
  // the stored one, so a refused action that still moved coins fails at that step.
  for (int step = 0; step < 4000; ++step) {
    int before = PersistenData::Coin();
    int id = engine::Random::Range(0, 17);
    int expected = before;
    switch (engine::Random::Range(0, 9)) {
      case 0: {
        // The record is read only after a successful purchase, so an id that belongs to no weapon
        // never gets as far as its price. The outfit and power-up cases rely on the same order.
        const WeaponRecord* w = shop.FindWeapon(id);
        if (shop.BuyWithCoin(ShopItemType::Weapon, id) == R::Bought) expected -= w->priceCoin;
        break;
      }
      case 1: {
        int o = id % 8;
        if (shop.BuyWithCoin(ShopItemType::Outfit, o) == R::Bought) expected -= catalogue.outfits[size_t(o)].price;
        break;
      }
      case 2: {
        int p = id % 4;
        if (shop.BuyWithCoin(ShopItemType::PowerUp, p) == R::Bought) expected -= shop.FindPowerUp(PowerUpType(p))->price;
        break;
      }
      case 3: {
        // The level is taken before the upgrade because the price belongs to the level being left.
        // Read afterwards, it would give the price of the next step.
        int level = PersistenData::GetWeaponLevel(id);
        const WeaponRecord* w = shop.FindWeapon(id);
        R result = shop.UpgradeWeapon(id);
        if (result == R::Upgraded) expected -= shop.PriceUpgrade(*w, level);
        // The upgrade's claim on the shared ads ends a pending free-coins request, so the next
        // completed ad pays a level and no coins.
        if (result == R::AdRequested) freeCoinsAsked = false;
        break;
      }
      case 4:
        if (shop.WatchVideoGet250Coins() == R::AdRequested) freeCoinsAsked = true;
        break;
      case 5: {
        bool watched = engine::Random::Range(0, 2) == 0;
        ads.Finish(watched);
        if (freeCoinsAsked && watched) expected += shop.freeCoins;
        // Either ending uses up the request, so another Finish without a new request must add
        // nothing.
        freeCoinsAsked = false;
        break;
      }
      case 6:
        shop.EquipOutfit(id % 8);
        break;
      case 7:
        // Odd ids complete a coin pack worth 2000 coins, even ids a weapon that must leave the
        // balance alone, also when it is already owned.
        store.Complete(id % 2 ? "tumbra_coin_099" : "tumbra_weapon_blaster");
        if (id % 2) expected += 2000;
        break;
      default:
        // Spending sprees: the balance is often too small.
        if (PersistenData::Coin() > 20000) PersistenData::SetCoin(engine::Random::Range(0, 3000));
        // The reset above is not a shop action, so the expected balance is read again instead of
        // calculated.
        expected = PersistenData::Coin();
        break;
    }
    ASSERT_GE(PersistenData::Coin(), 0) << "step " << step;
    ASSERT_EQ(PersistenData::Coin(), expected) << "step " << step;
    for (int w = 0; w < 16; ++w) ASSERT_LE(PersistenData::GetWeaponLevel(w), 19);
  }
}

}  // namespace
