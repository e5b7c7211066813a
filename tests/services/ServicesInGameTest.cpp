/*
 * Plays real levels in the full game scene and checks how advertisements affect the fight, the
 * revival offer and the rewards. The main provider is set to have no ads, so the game turns to the
 * desktop simulation of the fallback network. Two clocks are involved: Seconds() and Frames()
 * advance the game, while Loaded() moves the ad network's clock so that pending loads finish. The
 * helpers bring a level to a known point, such as won or offering a revival, and the tests go on
 * from there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/DesktopAdNetworkSdk.h"
#include "services/DesktopAdOverlay.h"
#include "services/RewardedAdRequest.h"
#include "services/WatchVideoContinue.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "ui/MenuUI.h"

namespace {

// The whole game as the start-up builds it, with the main network out of ads, so every ad comes
// from the fallback network's desktop simulation, on a clock the test moves.
class ServicesInGameTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    main.rewardedReady = false;
    main.interstitialReady = false;
    // Done after the base has built the game, so this provider replaces the one in use until then.
    AdService::SetProvider(&main);
    sdk = scene->FindObjectOfType<DesktopAdNetworkSdk>();
    ASSERT_NE(sdk, nullptr);
    // The ad network reads this test's variable instead of real time, so loads finish only when
    // the test says so.
    sdk->clock = [this] { return now; };
    // With a fill of 1 and no spread, loads succeed after a fixed time and the results do not
    // depend on chance.
    sdk->fill = 1;
    sdk->loadSpread = 0;
    Frames(2);
  }
  void TearDown() override {
    // The scene goes first, while main is still registered and alive. The pointer is cleared
    // afterwards.
    GameSceneFixture::TearDown();
    AdService::SetProvider(nullptr);
  }

  // Real time passes for the ad network: whatever it was loading is in.
  void Loaded() {
    // An hour is far more than a load takes. The frame after it lets the network notice the new
    // time.
    now += 3600;
    Frames(1);
  }
  CharacterInformation* Slot(int i) { return game->Players()[static_cast<size_t>(i)].get(); }
  void StartFight() {
    game->menuUI->Play();
    Seconds(3.0f);
    ASSERT_TRUE(FightOn());
  }
  // Both sides are checked: the player has the controls and the first opponent is no longer
  // frozen.
  bool FightOn() { return game->playerController->canControl && !Slot(1)->freeze; }
  void WinLevel() {
    StartFight();
    // Slots 1 to 3 are the opponents. The damage is credited to slot 0, the player, and is large
    // enough to end the level.
    for (int i = 1; i < 4; ++i) Slot(i)->GetComponent<CharacterHealth>()->TakeDamage(1000, Slot(0), false);
    Seconds(3.0f);
    ASSERT_TRUE(game->ingameUI->panelPostGame->ActiveInHierarchy());
  }
  void ShowOffer() {
    StartFight();
    // Kills the player with no attacker given. The short wait after it lets the offer appear and
    // start counting.
    Slot(0)->GetComponent<CharacterHealth>()->TakeDamage(5000, nullptr, false);
    Seconds(0.6f);
    ASSERT_TRUE(game->watchToContinue->counting);
  }
  bool AdOnScreen() { return sdk->Overlay()->Showing(); }
  void WatchAndClose() {
    // Stays slightly past the video's length, so that closing counts as watched. A test that
    // closes earlier gets no reward.
    Seconds(sdk->Overlay()->Length() + 0.1f);
    sdk->Overlay()->Close();
    Frames(1);
  }

  ScriptedAdProvider main;
  DesktopAdNetworkSdk* sdk = nullptr;
  double now = 0;
};

TEST_F(ServicesInGameTest, WithAdsRemovedLeavingAFinishedLevelShowsNoFallbackInterstitial) {
  Loaded();
  engine::Prefs::SetInt("keyromoveads", 1);
  WinLevel();
  game->ingameUI->Replay();
  Frames(1);
  EXPECT_FALSE(AdOnScreen());
  WinLevel();
  game->ingameUI->ToMenu();
  Frames(1);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());

  // Shows that an ad was there to be shown, so its absence above comes from the setting and not
  // from an empty network.
  engine::Prefs::SetInt("keyromoveads", 0);  // the same road with ads shows one
  game->menuUI->Play();
  Seconds(3.0f);
  for (int i = 1; i < 4; ++i) Slot(i)->GetComponent<CharacterHealth>()->TakeDamage(1000, Slot(0), false);
  Seconds(3.0f);
  game->ingameUI->ToMenu();
  EXPECT_TRUE(AdOnScreen());
}

TEST_F(ServicesInGameTest, WithNothingPreloadedTheFirstLevelLeftOnlyPreloadsAndTheNextShowsIt) {
  Loaded();
  WinLevel();
  game->ingameUI->Replay();
  ASSERT_TRUE(AdOnScreen());
  // Set before closing, because closing asks for the next ad and that load has to fail.
  sdk->fill = 0;
  WatchAndClose();
  Loaded();  // the one asked for when it closed has failed: nothing is preloaded
  sdk->fill = 1;
  // Does not press Play as WinLevel() does: Replay() has already started the level, and the first
  // three seconds are its countdown.
  auto leaveNextLevel = [this] {
    Seconds(3.0f);
    for (int i = 1; i < 4; ++i) Slot(i)->GetComponent<CharacterHealth>()->TakeDamage(1000, Slot(0), false);
    Seconds(3.0f);
    game->ingameUI->Replay();
  };
  // Leaving with nothing preloaded shows no ad but asks for one, which Loaded() then brings in for
  // the next leave.
  leaveNextLevel();
  Frames(1);
  EXPECT_FALSE(AdOnScreen());
  Loaded();
  leaveNextLevel();
  EXPECT_TRUE(AdOnScreen());
}

TEST_F(ServicesInGameTest, TheFallbacksInterstitialHoldsTheCountdownAndGivesTheFightBack) {
  Loaded();
  WinLevel();
  game->ingameUI->Replay();
  ASSERT_TRUE(AdOnScreen());
  // Twice the length of the three second countdown. If it ran under the ad, the fight would be on
  // by now and the label would no longer say 3.
  Seconds(6.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(FightOn()) << "the countdown has not run under the advertisement";
  EXPECT_EQ(game->ingameUI->lbTime->text, "3");
  sdk->Overlay()->Close();
  Frames(1);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Seconds(3.0f);
  EXPECT_TRUE(FightOn());
}

TEST_F(ServicesInGameTest, AFallbackVideoRevivesThePlayerAndPaysNoOtherFlow) {
  Loaded();
  int shopPaid = 0;
  // A bystander that never asks. It would be paid if the reward went to every request.
  RewardedAdRequest shop([&] { ++shopPaid; });
  ShowOffer();
  game->watchToContinue->WatchAdsToRevive();
  ASSERT_TRUE(AdOnScreen());
  float left = game->watchToContinue->timeToCount;
  WatchAndClose();
  // Exact equality is intended: the countdown must not have moved at all while the video was
  // showing.
  EXPECT_EQ(game->watchToContinue->timeToCount, left) << "the offer stood still under the video";
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_FALSE(game->watchToContinue->counting);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(game->playerController->canControl) << "the fight has its controls back";
  EXPECT_EQ(shopPaid, 0);
}

TEST_F(ServicesInGameTest, AFallbackVideoClosedEarlyRevivesNobodyLaterWhenAnotherFlowIsPaid) {
  Loaded();
  int shopPaid = 0;
  RewardedAdRequest shop([&] { ++shopPaid; });
  ShowOffer();
  game->watchToContinue->WatchAdsToRevive();
  // Closes after one second, before the video has run its length, so the revival is not earned.
  Seconds(1.0f);
  sdk->Overlay()->Close();
  Frames(1);
  EXPECT_FALSE(Slot(0)->isAlive);
  Loaded();
  ASSERT_TRUE(shop.Ask());  // a video watched for something else
  WatchAndClose();
  EXPECT_EQ(shopPaid, 1);
  // The early closed request must be forgotten. If it were still waiting, the shop's video would
  // revive the player as well.
  EXPECT_FALSE(Slot(0)->isAlive);
}

TEST_F(ServicesInGameTest, TheRevivalOfferRunningOutEndsTheLevelOnceAndOffersNoThanksForItsLastFiveSeconds) {
  ShowOffer();
  WatchVideoContinue* offer = game->watchToContinue;
  int endings = 0;
  offer->OnGiveUp.Subscribe([&] { ++endings; });
  // The two flags start at opposite values because they collect in opposite ways: one sighting
  // makes shownEarly true, and one absence makes shownLate false.
  bool shownEarly = false, shownLate = true;
  while (offer->counting) {
    float left = offer->timeToCount;
    Frames(1);
    // The frame that ends the offer is not judged, since its panel is closed by then.
    if (!offer->counting) break;
    // A frame counts as early only if the time was above five seconds both before and after it.
    // Going from 5.01 to 4.99 counts as late, so the button must be visible at the end of that
    // frame.
    if (left > 5.0f + 1e-4f && offer->timeToCount > 5.0f) shownEarly |= offer->nothanksbutton->ActiveSelf();
    if (offer->timeToCount <= 5.0f) shownLate &= offer->nothanksbutton->ActiveSelf();
  }
  EXPECT_FALSE(shownEarly) << "\"No thanks\" waits for the last five seconds";
  EXPECT_TRUE(shownLate) << "and stays from then on";
  EXPECT_EQ(endings, 1);
  EXPECT_FALSE(offer->panel->ActiveSelf());
  EXPECT_EQ(game->ingameUI->lbTime->text, "Level Failed!");
  // Waits well beyond the end of the offer to catch a second ending and to let the post-game panel
  // open.
  Seconds(12.0f);
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(game->ingameUI->panelPostGame->ActiveInHierarchy());
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Lose");
}

}  // namespace
