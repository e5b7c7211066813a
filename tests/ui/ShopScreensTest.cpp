/*
 * Plays through the item shop, the coin shop and the bundle offers with taps, and checks the
 * labels on screen against the stored coins, levels and counts. A scripted ad network and a
 * scripted store decide how each ad or purchase ends, so success, refusal and delay can be set up
 * before the tap that triggers them. Most tests write a starting balance or level, open a shop,
 * pick a tile and press a button. Stored weapon levels start at 0, with -1 for not owned, while
 * the labels count from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "character/CharacterInformation.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/UISprite.h"
#include "progression/CoinShop.h"
#include "progression/ItemShop.h"
#include "progression/PrefKeys.h"
#include "services/DesktopAdNetworkSdk.h"
#include "ui/OfferPanel.h"
#include "ui/ShopCoinPrefab.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemPrefab.h"
#include "ui/ShopItemUI.h"

namespace {

// The shops as a player uses them: taps on the tiles and buttons, coins and items read back from
// the store.
class ShopScreensTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // No fallback ads: the scripted network is the only one.
    if (auto* sdk = scene->FindObjectOfType<DesktopAdNetworkSdk>()) sdk->fill = 0;
    CloseReward();
  }
  ShopItemUI* Shop() { return Menu()->shopItem; }
  // The ASSERT returns from this helper only; a test whose shop failed to open carries on with its
  // next line.
  void OpenShop() {
    Tap("Shop", Menu()->outmenu);
    ASSERT_TRUE(Shop()->IsOpen());
  }
  void Tab(const char* key) { Tap(key, Shop()->Panel); }
  // Picks by position in the list now on show, so the same index means another item after a change
  // of tab. The bound is checked first because the index is used directly.
  void PickTile(size_t i) {
    ASSERT_LT(i, Shop()->currentListing.size());
    Tap(Shop()->currentListing[i]->button);
  }
  void TapInShop(const char* name) { Tap(name, Shop()->Panel); }
  // Relies on Find returning null for a button that is not on offer, so it can test for absence
  // where a tap could not.
  bool Shown(const char* name) { return Find(name, Shop()->Panel) != nullptr; }
};

TEST_F(ShopScreensTest, ABuyForCoinsTakesExactlyThePriceAndShowsTheWeaponOwned) {
  PersistenData::SetCoin(600);
  OpenShop();
  ASSERT_EQ(Shop()->showingWeapon->itemName, "Pistol");
  EXPECT_EQ(Text(Shop()->lbLevel), "Not Unlocked");
  EXPECT_EQ(Text(Shop()->lbCoin), "500");
  // The same icon is read again after the purchase, which shows that the tile brightens in place.
  engine::UISprite* icon = Shop()->currentListing[0]->sprIcon;
  EXPECT_LT(icon->color.a, 1.0f) << "a weapon not owned is dark in its tile";
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 100);
  // An owned weapon starts at stored level 0, shown as "Level 1"; the price of 500 out of 600
  // leaves 100.
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), 0);
  EXPECT_EQ(Text(Shop()->lbLevel), "Level 1");
  EXPECT_EQ(Text(Shop()->lbAmmoCount).find('+'), std::string::npos) << "no upgrade ammunition at level 0";
  EXPECT_EQ(icon->color.a, 1.0f);
  EXPECT_FALSE(Shown("Buy coins")) << "an owned weapon is not offered again";
  EXPECT_TRUE(Shown("Coins")) << "its coin upgrade is offered instead";
}

// The upgrade button comes up where Buy was: the second tap of a double tap on Buy buys nothing
// more, and the upgrade takes taps again a moment later.
TEST_F(ShopScreensTest, ADoubleTapOnBuyDoesNotAlsoUpgrade) {
  // With this many coins a refused second tap cannot be put down to the price.
  PersistenData::SetCoin(100000);
  OpenShop();
  engine::Button* buy = Find("Buy coins", Shop()->Panel);
  ASSERT_NE(buy, nullptr);
  // Measured before the tap, since the button gives way to the upgrade once the weapon is bought.
  engine::Widget::Rect spot = buy->RootRect();
  Tap(buy);
  engine::Button* upgrade = Find("Coins", Shop()->Panel);
  ASSERT_NE(upgrade, nullptr);
  engine::Widget::Rect under = upgrade->RootRect();
  // Checks the premise of the test: the horizontal centre of the old Buy button must lie within
  // the width of the upgrade button. If the layout moved them apart, the taps below would prove
  // nothing about a double tap.
  ASSERT_TRUE(under.x < spot.x + spot.w * 0.5f && spot.x + spot.w * 0.5f < under.x + under.w) << "the fault needs them in one place";
  Tap(upgrade);
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), 0);
  EXPECT_EQ(PersistenData::Coin(), 100000 - 500);
  // Half a second is long enough for the upgrade to accept taps again, so the next one goes
  // through.
  Seconds(0.5f);
  TapInShop("Coins");
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), 1);
}

TEST_F(ShopScreensTest, TooFewCoinsBuyNothing) {
  PersistenData::SetCoin(499);
  OpenShop();
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 499);
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), -1);
  EXPECT_EQ(Text(Shop()->lbLevel), "Not Unlocked");
}

// Levels 4, 9 and 14 are paid by an ad, every other by coins, and 19 is the last.
TEST_F(ShopScreensTest, UpgradesGoByCoinsOrByAnAdAndStopAtLevelTwenty) {
  const WeaponRecord& pistol = Shop()->rules->weapons[0];
  struct Case {
    int level;
    bool adRoute;
  };
  // Covers both ends, the three ad levels, and the coin levels next to 4 and 14, where a rule off
  // by one would show.
  const Case cases[] = {{0, false}, {3, false}, {4, true}, {9, true}, {13, false}, {14, true}, {18, false}};
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE("from level " + std::to_string(c.level));
    // The level is written behind the open shop's back. Picking another tile and then this one
    // makes the details load it afresh; without that the buttons could still belong to the
    // previous case.
    PersistenData::SetWeaponLevel(0, c.level);
    PersistenData::SetCoin(100000);
    PickTile(1);
    PickTile(0);
    EXPECT_EQ(Shown("Ad"), c.adRoute);
    EXPECT_EQ(Shown("Coins"), !c.adRoute);
    // The price is taken for the level before the upgrade, since that is what the tap will charge.
    int price = Shop()->rules->PriceUpgrade(pistol, c.level);
    if (!c.adRoute) {
      EXPECT_EQ(Text(Shop()->lbUpgradePrice), std::to_string(price));
    }
    // The ad counter runs on through the cases, so only its difference around the tap counts.
    int adsBefore = ads.rewardedShown;
    TapInShop(c.adRoute ? "Ad" : "Coins");
    EXPECT_EQ(PersistenData::GetWeaponLevel(0), c.level + 1);
    EXPECT_EQ(PersistenData::Coin(), c.adRoute ? 100000 : 100000 - price) << "the ad is the price of its level";
    EXPECT_EQ(ads.rewardedShown - adsBefore, c.adRoute ? 1 : 0);
    // One step for the upgrade and one because the label counts from 1: from 18 the store holds 19
    // and the label reads "Level 20".
    EXPECT_EQ(Text(Shop()->lbLevel), "Level " + std::to_string(c.level + 2));
  }
  EXPECT_EQ(Text(Shop()->lbLevel), "Level 20");
  EXPECT_FALSE(Shown("Coins"));
  EXPECT_FALSE(Shown("Ad"));
}

TEST_F(ShopScreensTest, TheAdRouteWithoutAnAdOrWithAnAdClosedEarlyUpgradesNothing) {
  PersistenData::SetWeaponLevel(0, 4);
  PersistenData::SetCoin(5000);
  OpenShop();
  // Two different failures in turn: first no ad is available, then one is shown but skipped.
  // Neither may raise the level or touch the coins.
  ads.rewardedReady = false;
  TapInShop("Ad");
  ads.rewardedReady = true;
  ads.rewardedEnding = ScriptedAdProvider::Ending::Skip;
  TapInShop("Ad");
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), 4);
  EXPECT_EQ(PersistenData::Coin(), 5000);
  EXPECT_EQ(Text(Shop()->lbLevel), "Level 5");
}

TEST_F(ShopScreensTest, AWeaponSoldForMoneyIsOwnedOnceTheStoreCompletes) {
  OpenShop();
  // Here 13 serves both as the position in the list and as the weapon's id in the store; the
  // assertion below guards the position.
  size_t ricochet = 13;
  ASSERT_EQ(Shop()->currentListing[ricochet]->weaponData->itemName, "Ricochet");
  PickTile(ricochet);
  EXPECT_FALSE(Shown("Buy coins"));
  EXPECT_EQ(Text(Shop()->lbInapp), "$1.99");
  // Holding the store leaves the request pending until Finish is called, which opens a gap where
  // the weapon must still be unowned.
  store.hold = true;
  TapInShop("Buy money");
  ASSERT_EQ(store.requested.size(), 1u);
  EXPECT_EQ(PersistenData::GetWeaponLevel(13), -1) << "nothing before the store says so";
  store.Finish(store.requested[0], true);
  Frames(1);
  EXPECT_EQ(PersistenData::GetWeaponLevel(13), 0);
  EXPECT_EQ(Text(Shop()->lbLevel), "Level 1");
  EXPECT_EQ(PersistenData::Coin(), 0);
}

TEST_F(ShopScreensTest, ABoughtOutfitIsWornAndEquipTogglesBackToTheDefault) {
  PersistenData::SetCoin(2000);
  OpenShop();
  Tab("shop.outfits");
  ASSERT_EQ(Shop()->showingOutfit->name, "Classic") << "with the default worn, the first tile is picked";
  // The outfit costs 1500 of the 2000 coins, and buying it also puts it on without a tap on Equip.
  PickTile(1);
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 500);
  EXPECT_EQ(PersistenData::GetOutfitLevel(1), 0);
  EXPECT_EQ(PersistenData::UsingOutfit(), 1);
  EXPECT_EQ(Text(Shop()->lbEquip), "Equiping");
  Seconds(0.5f);  // Equip comes up where Buy was and takes taps a moment later
  // Equip on the outfit being worn takes it off and falls back to outfit 0. For outfit 0 itself
  // that leads to the same place, so something is always worn.
  TapInShop("Equip");
  EXPECT_EQ(PersistenData::UsingOutfit(), 0);
  EXPECT_EQ(Text(Shop()->lbEquip), "Equip");
  PickTile(0);
  TapInShop("Equip");
  EXPECT_EQ(PersistenData::UsingOutfit(), 0) << "the default stays worn";
  PickTile(2);
  EXPECT_TRUE(Shown("Buy coins")) << "an outfit not owned cannot be worn";
  EXPECT_FALSE(Shown("Equip"));
}

TEST_F(ShopScreensTest, APowerUpBoughtRaisesTheCountShownAndInTheStore) {
  PersistenData::SetCoin(1000);
  OpenShop();
  Tab("shop.powerups");
  ASSERT_EQ(Shop()->showingPowerUp->itemName, "Heal");
  EXPECT_EQ(Text(Shop()->lbAmount), "x0");
  // Each costs 300: 1000 falls to 700, 400 and then 100, where a fourth is refused. Unlike a
  // weapon, a power-up can be bought again at once, with no wait between the taps.
  TapInShop("Buy coins");
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 400);
  EXPECT_EQ(Text(Shop()->lbAmount), "x2");
  EXPECT_EQ(engine::Prefs::GetInt("PowerUpHeal", 0), 2);
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 100);
  TapInShop("Buy coins");
  EXPECT_EQ(PersistenData::Coin(), 100) << "too few coins for a fourth";
  EXPECT_EQ(Text(Shop()->lbAmount), "x3");
}

TEST_F(ShopScreensTest, FreeCoinsPayTwoHundredFiftyForAWatchedAdAndNothingWithout) {
  OpenShop();
  TapInShop("Free coins");
  EXPECT_EQ(PersistenData::Coin(), 250);
  // The skipped ad and the missing ad are tried after the paid one, so a balance still at 250
  // proves that both added nothing.
  ads.rewardedEnding = ScriptedAdProvider::Ending::Skip;
  TapInShop("Free coins");
  ads.rewardedReady = false;
  TapInShop("Free coins");
  EXPECT_EQ(PersistenData::Coin(), 250);
}

TEST_F(ShopScreensTest, ACoinPackPaysItsCoinsAndTheCounterCountsUpInSixteenFrames) {
  Tap("Coins", Menu()->outmenu);
  ShopCoinUI* coins = Menu()->shopCoin;
  ASSERT_TRUE(coins->IsOpen());
  ASSERT_EQ(coins->prefabs.size(), 5u);
  EXPECT_EQ(Text(coins->prefabs[1]->lbAmount), "+12500");
  EXPECT_EQ(Text(coins->prefabs[1]->lbPrice), "4.99$");
  engine::Button* tile = coins->prefabs[1]->gameObject->GetComponent<engine::Button>();
  Tap(tile);  // the purchase completes in the frame of the release, which takes the first step
  EXPECT_EQ(PersistenData::Coin(), 12500);
  EXPECT_EQ(store.requested, std::vector<std::string>{"tumbra_coin_499"});
  // Starts at 1 for the frame already spent inside Tap. The limit of 40 ends the loop if the
  // counter never arrives, and the check after it then fails.
  int frames = 1;
  while (Text(coins->lbCoin) != "12500" && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 16);
  // Ten more coins than before, which is below the fifteen from which the counter counts up in
  // steps.
  PersistenData::SetCoin(12510);
  Frames(1);
  EXPECT_EQ(Text(coins->lbCoin), "12510") << "a change under fifteen coins shows at once";
}

TEST_F(ShopScreensTest, TheCounterCountsToTheLargestBalanceAndBackWithoutOverflowing) {
  Tap("Coins", Menu()->outmenu);
  ShopCoinUI* coins = Menu()->shopCoin;
  // The largest int, then 0, then the largest again gives the widest possible jump in both
  // directions. Forty frames leave ample room beyond the sixteen a count takes, and a step past
  // the end would overflow the int.
  for (int balance : {2147483647, 0, 2147483647}) {
    PersistenData::SetCoin(balance);
    Frames(40);
    EXPECT_EQ(Text(coins->lbCoin), std::to_string(balance));
  }
}

TEST_F(ShopScreensTest, AFailedPurchasePaysNothing) {
  // The product is marked as failing before the tap, because the purchase can complete within the
  // tap itself.
  store.failing.insert("tumbra_coin_099");
  Tap("Coins", Menu()->outmenu);
  Tap(Menu()->shopCoin->prefabs[0]->gameObject->GetComponent<engine::Button>());
  // Twenty frames outlast a full count of sixteen, so coins paid by mistake would be visible in
  // the label by now.
  Frames(20);
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_EQ(Text(Menu()->shopCoin->lbCoin), "0");
}

TEST_F(ShopScreensTest, TheBundlesPayOnceAndTheirMenuButtonsGoForGood) {
  // Starting from 7 shows that the special offer writes the weapon's level itself: the 0 read at
  // the end can come only from the bundle.
  PersistenData::SetWeaponLevel(15, 7);
  Tap("Starter pack", Menu()->outmenu);
  Tap("Buy", Menu()->StarterPack->Panel);
  EXPECT_EQ(PersistenData::Coin(), 3000);
  EXPECT_FALSE(Menu()->StarterPack->IsOpen());
  Seconds(1.0f);
  EXPECT_EQ(Find("Starter pack", Menu()->outmenu), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("keyromoveads", 0), 1);
  Tap("Special offer", Menu()->outmenu);
  Tap("Buy", Menu()->SpecialOffer->Panel);
  // The special offer adds 10000 to the 3000 from the starter pack.
  EXPECT_EQ(PersistenData::Coin(), 13000);
  EXPECT_EQ(PersistenData::HealPowerUps(), 8);
  EXPECT_EQ(PersistenData::ImmoPowerUps(), 8);
  EXPECT_EQ(PersistenData::FreezePowerUps(), 8);
  EXPECT_EQ(PersistenData::GetWeaponLevel(15), 0);
  Seconds(1.0f);
  EXPECT_EQ(Find("Special offer", Menu()->outmenu), nullptr);
  // The shop's bundle tab says the same.
  OpenShop();
  Tab("shop.bundles");
  EXPECT_FALSE(Shown(CoinShop::kStarterPack));
  EXPECT_FALSE(Shown(CoinShop::kSpecialOffer));
  // One request for each bundle, so neither was ordered twice along the way.
  EXPECT_EQ(store.requested.size(), 2u);
}

// A bought bundle leaves a mark in the shop where its button was, and the menu's column of
// offers closes up: the next button takes the bought one's place.
TEST_F(ShopScreensTest, ABoughtBundleShowsBoughtInTheShopAndLeavesNoGapOnTheMenu) {
  engine::GameObject* menu = Menu()->outmenu;
  // The button must be on the menu when this is called, since the result of Find is used without a
  // check.
  auto y = [&](const char* name) { return Find(name, menu)->RootRect().y; };
  // Both places are noted before anything is bought, as the column moves afterwards. A larger y is
  // higher up, so the starter pack stands above the special offer.
  const float starterAt = y("Starter pack"), specialAt = y("Special offer");
  ASSERT_GT(starterAt, specialAt);
  Tap("Starter pack", menu);
  Tap("Buy", Menu()->StarterPack->Panel);
  Seconds(1.0f);
  ASSERT_EQ(Find("Starter pack", menu), nullptr);
  EXPECT_FLOAT_EQ(y("Special offer"), starterAt) << "the special offer moves up into the starter pack's place";
  // Quit is not on every menu, so its place is checked only where it exists: it takes the one the
  // special offer has left.
  if (Find("Quit", menu)) EXPECT_FLOAT_EQ(y("Quit"), specialAt);
  OpenShop();
  Tab("shop.bundles");
  EXPECT_FALSE(Shown(CoinShop::kStarterPack));
  EXPECT_TRUE(Shown(CoinShop::kSpecialOffer));
  // Index 0 belongs to the starter pack and index 1 to the special offer.
  engine::GameObject* marks[] = {Shop()->markBought[0], Shop()->markBought[1]};
  EXPECT_TRUE(marks[0]->ActiveInHierarchy()) << "the starter pack is marked bought";
  EXPECT_EQ(Text(marks[0]->GetComponent<engine::Label>()), "\u2713 Bought");
  EXPECT_FALSE(marks[1]->ActiveInHierarchy()) << "the special offer is still for sale";
  TapInShop("Back");
  // Reopened after another start, the menu keeps the column closed up.
  Menu()->Play();
  Seconds(0.5f);
  game->LoadMenu(false);
  Seconds(2.0f);
  // The lookup still searches the menu object fetched at the start of the test, so that object has
  // to survive the fight and the return.
  EXPECT_FLOAT_EQ(y("Special offer"), starterAt);
}

TEST_F(ShopScreensTest, AnOwnedWeaponIsTakenIntoPlayAndLeftAgain) {
  // Id 3 and level 2 both differ from the defaults, so finding them in the fight shows that they
  // came from the store.
  PersistenData::SetWeaponLevel(3, 2);
  OpenShop();
  PickTile(0);
  EXPECT_FALSE(Shown("Take")) << "a weapon not owned cannot be taken";
  PickTile(3);
  TapInShop("Take");
  EXPECT_EQ(PersistenData::UsingWeapon(), 3);
  EXPECT_EQ(Text(Shop()->lbTake), "Taken");
  // A second tap on the weapon already taken lets it go, stored as -1 for none. The third tap
  // takes it again, so that the fight has something to start with.
  TapInShop("Take");
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);
  EXPECT_EQ(Text(Shop()->lbTake), "Take");
  TapInShop("Take");
  TapInShop("Back");
  PlayFromMenu();
  Seconds(3.0f);
  auto* hands = game->Players()[0]->GetComponent<CharacterFighting>();
  ASSERT_TRUE(hands->hasWeapon()) << "the fight starts with it in hand";
  EXPECT_EQ(hands->weapon->id, 3);
  EXPECT_EQ(hands->weapon->Level, 2);
}

TEST_F(ShopScreensTest, TheShopKeepsItsTabAndItemWhenReopened) {
  OpenShop();
  PickTile(3);
  const ShopItemPrefab* tile = Shop()->currentListing[3];
  TapInShop("Back");
  OpenShop();
  // Comparing the tile's address rather than its text tells a kept tile from a new one with the
  // same name.
  EXPECT_EQ(Shop()->currentListing[3], tile) << "the list was not rebuilt";
  EXPECT_EQ(Shop()->showingWeapon->itemName, "Shotgun");
}

}  // namespace
