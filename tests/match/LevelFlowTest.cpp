// A level as a player meets it: the weapon choice, the drops and crates of the fight, the wave
// change, and the results that pay the level's coins once, with a bonus for an advertisement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/RagdollPose.h"
#include "combat/BombCrate.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/UISprite.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "match/PickupSpawner.h"
#include "match/WeaponChoiceEntry.h"
#include "progression/PersistenData.h"
#include "progression/PowerUpType.h"
#include "progression/PrefKeys.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/GOSO.h"
#include "services/WatchVideoContinue.h"
#include "support/MatchFlowFixture.h"
#include "support/ScriptedAdProvider.h"
#include "ui/MenuUI.h"

namespace {

class LevelFlowTest : public testing_support::MatchFlowFixture {
 protected:
  Weapon* InHand(int i) { return Slot(i)->GetComponent<CharacterFighting>()->weapon.get(); }
  // The player dies and gives up the revival: the level is lost.
  void LoseLevel() {
    Health(0)->TakeDamage(5000, nullptr, false);
    Seconds(0.6f);
    ASSERT_TRUE(game->watchToContinue->counting);
    game->watchToContinue->NoThanks();
    Frames(1);
  }
  // Weapons lying free in the arena (not in anybody's hand).
  std::vector<Weapon*> FreeWeapons() {
    std::vector<Weapon*> out;
    for (Weapon* w : scene->FindObjectsOfType<Weapon>()) {
      if (!w->owner) out.push_back(w);
    }
    return out;
  }
  // The dropped crates; an arena's own bombs are crates too, but part of the arena.
  std::vector<BombCrate*> Crates() {
    std::vector<BombCrate*> out;
    for (BombCrate* c : scene->FindObjectsOfType<BombCrate>()) {
      if (!c->GetComponentInParent<Map>()) out.push_back(c);
    }
    return out;
  }
  static int Number(const std::string& text) { return std::stoi(text.substr(text.find_first_of("0123456789"))); }
};

// The coin rules' edge cases, each seen on the results screen and in the
// store: halves go to the even neighbour, a loss halves everything and pays no level coins.
TEST_F(LevelFlowTest, TheResultsShowAndPayEachLinesCoins) {
  // The first fields set up the fight, from level to headShots; the coin fields are what each
  // results line must then show.
  struct Row {
    const char* name;
    int level;
    bool win;
    int kills;
    float damage;
    int headShots;
    int levelCoins, killCoins, damageCoins, headShotCoins, total;
  };
  // Damage is worth half a coin a point: 137 makes 68.5, the loss halves it to 34.25, and 34 is
  // paid. Wins with 5 and 7 damage make 2.5 and 3.5, which round to the even 2 and 4. Level coins
  // are 25 at level 0 and 250 at level 9, so 25 times the level counted from one. Each total is
  // the sum of its four lines, as in 100 + 34 + 10 = 144.
  const Row rows[] = {
      {"loss at level 0", 0, false, 2, 137, 1, 0, 100, 34, 10, 144},
      {"win at level 9", 9, true, 3, 0, 0, 250, 328, 0, 0, 578},
      {"2.5 damage coins pay 2", 0, true, 0, 5, 0, 25, 0, 2, 0, 27},
      {"3.5 damage coins pay 4", 0, true, 0, 7, 0, 25, 0, 4, 0, 29},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Every row starts from the same purse, so the payment of the row before cannot hide in the
    // comparison.
    PersistenData::SetCoin(1000);
    game->Session().SetLevel(r.level);
    StartFight();
    if (r.win) {
      KillEnemies();
      ASSERT_EQ(Hud()->lbTime->text, "Level Competed!");
    } else {
      LoseLevel();
      ASSERT_EQ(Hud()->lbTime->text, "Level Failed!");
    }
    // What the level's fight gave, set while the end text stands.
    Slot(0)->kills = r.kills;
    // These values replace whatever KillEnemies or LoseLevel left on the slot. That works only
    // because the payment is worked out when the results open, not when the fight ends.
    Slot(0)->damage = r.damage;
    Slot(0)->headShots = r.headShots;
    EXPECT_EQ(PersistenData::Coin(), 1000) << "nothing is paid before the results";
    // 2.6 s outlasts the end text, after which the results open and the coins are paid in the same
    // step.
    Seconds(2.6f);
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(Hud()->lbWinOrLose->text, r.win ? "You Win" : "You Lose");
    EXPECT_EQ(Hud()->lbWinOrLose->color, r.win ? engine::Color(1, 234 / 255.0f, 0, 1) : engine::Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    // Levels are stored from zero and shown from one, so level 9 reads "Level 10 completed". The
    // wording is the same after a loss; only the faded alpha of 0.5 tells the two apart.
    EXPECT_EQ(Hud()->lbMissionLevel->text, "Level " + std::to_string(r.level + 1) + " completed");
    EXPECT_FLOAT_EQ(Hud()->lbMissionLevel->color.a, r.win ? 1.0f : 0.5f);
    EXPECT_EQ(Hud()->lbMissionKill->text, "Last hit " + std::to_string(r.kills) + " enemies");
    EXPECT_EQ(Hud()->lbMissionDamage->text, "Deal " + std::to_string(static_cast<int>(std::nearbyint(r.damage))) + " damage");
    EXPECT_EQ(Hud()->lbMissionHeadshot->text, "Perform " + std::to_string(r.headShots) + " headshots");
    EXPECT_EQ(Hud()->lbLevelCoin->text, std::to_string(r.levelCoins));
    EXPECT_EQ(Hud()->lbKillCoin->text, std::to_string(r.killCoins));
    EXPECT_EQ(Hud()->lbDamageCoin->text, std::to_string(r.damageCoins));
    EXPECT_EQ(Hud()->lbHeadShotCoin->text, std::to_string(r.headShotCoins));
    EXPECT_EQ(Hud()->lbTotalCoin->text, "+" + std::to_string(r.total));
    EXPECT_EQ(PersistenData::Coin(), 1000 + r.total) << "paid at once";
    // The row does not fix the multiplier, so the test takes it from the label, checks its range
    // of 4 to 10 and then uses it for the video amount. A total of 144 with a multiplier of 4 has
    // to read "+576".
    int multiplier = Number(Hud()->lbGetMulti->text);
    EXPECT_GE(multiplier, 4);
    EXPECT_LE(multiplier, 10);
    EXPECT_EQ(Hud()->lbGetMulti->text, "Get x" + std::to_string(multiplier) + " coins");
    EXPECT_EQ(Hud()->lbCoinVideo->text, "+" + std::to_string(r.total * multiplier));
    EXPECT_TRUE(Hud()->x2CoinButton->ActiveInHierarchy()) << "a video is ready: the bonus is offered";
    // Going back to the menu lets the next row set its own level and start a match of its own.
    game->LoadMenu(false);
    Frames(2);
  }
}

// A level that earned nothing pays nothing and offers no ad for "+0", though a video is ready; one
// that earned a single coin offers its bonus.
TEST_F(LevelFlowTest, ALevelThatEarnedNothingOffersNoAdForItsBonus) {
  struct Row {
    const char* name;
    float damage;
    bool offered;
  };
  for (Row r : {Row{"nothing earned", 0, false}, Row{"one coin earned", 4, true}}) {
    SCOPED_TRACE(r.name);
    PersistenData::SetCoin(1000);
    StartFight();
    LoseLevel();
    Slot(0)->kills = 0;
    Slot(0)->damage = r.damage;
    Slot(0)->headShots = 0;
    int adsShown = ads.rewardedShown;
    Seconds(2.6f);
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(Hud()->lbTotalCoin->text, r.offered ? "+1" : "+0");
    EXPECT_EQ(PersistenData::Coin(), r.offered ? 1001 : 1000);
    EXPECT_EQ(Hud()->x2CoinButton->ActiveInHierarchy(), r.offered);
    Hud()->GetMoreCoinEndgame();
    EXPECT_EQ(ads.rewardedShown, adsShown + (r.offered ? 1 : 0)) << "an ad only for something to multiply";
    ads.Finish(true);
    Frames(1);
    int bonus = r.offered ? Number(Hud()->lbCoinVideo->text) : 0;
    EXPECT_EQ(PersistenData::Coin(), (r.offered ? 1001 : 1000) + bonus);
    game->LoadMenu(false);
    Frames(2);
  }
}

// The pending amount lives under its own key, apart from the counter. Starting the fight adds the
// two, 1 + 2 = 3, and sets the pending amount to zero so that the next fight does not add it
// again.
TEST_F(LevelFlowTest, APendingFreezeAmountJoinsTheCounterAndAnEmptyCounterHidesItsButton) {
  engine::Prefs::SetInt(PrefKeys::PowerUp(PowerUpType::Freeze), 2);
  PersistenData::SetFreezePowerUps(1);
  PersistenData::SetHealPowerUps(0);
  StartFight();
  EXPECT_EQ(Hud()->lbPowerUpCount[2]->text, "x3");
  // The default of -1 tells a stored zero from a key that was never written or was deleted.
  EXPECT_EQ(engine::Prefs::GetInt("PowerUpFreeze", -1), 0);
  EXPECT_TRUE(Hud()->btPowerUp[2]->gameObject->ActiveInHierarchy());
  EXPECT_FALSE(Hud()->btPowerUp[0]->gameObject->ActiveInHierarchy()) << "no heal power-up: no heal button";
}

// The row stays closed up beside the pause button whichever counters are empty, in the order
// heal, immortal, freeze, and opens again when a count comes back.
TEST_F(LevelFlowTest, ThePowerUpRowClosesUpWhenACounterReachesZero) {
  PersistenData::SetHealPowerUps(1);
  PersistenData::SetImmoPowerUps(1);
  PersistenData::SetFreezePowerUps(1);
  StartFight();
  auto x = [this](int k) { return Hud()->btPowerUp[static_cast<size_t>(k)]->RootRect().x; };
  const float step = x(1) - x(0), right = x(2);
  ASSERT_GT(step, 0.0f);
  game->playerController->UseImmoPowerUp();
  Frames(1);
  EXPECT_FALSE(Hud()->btPowerUp[1]->gameObject->ActiveInHierarchy()) << "the spent counter's button hides";
  EXPECT_FLOAT_EQ(x(2), right) << "the row still ends by the pause button";
  EXPECT_FLOAT_EQ(x(0), right - step) << "and no gap is left where the button was";
  game->playerController->UseHealthPowerUp();
  Frames(1);
  EXPECT_FLOAT_EQ(x(2), right);
  PersistenData::SetImmoPowerUps(2);
  PersistenData::SetHealPowerUps(1);
  Hud()->ShowPowerUpCount();
  Frames(1);
  EXPECT_FLOAT_EQ(x(0), right - 2 * step);
  EXPECT_FLOAT_EQ(x(1), right - step);
  EXPECT_FLOAT_EQ(x(2), right);
}

// Revival and bonus ask for ads in the same match; each completion reaches only its own flow.
TEST_F(LevelFlowTest, TheRevivalAndTheBonusEachTakeOnlyTheirOwnAds) {
  StartFight();
  LoseLevel();
  Seconds(2.6f);
  ASSERT_TRUE(ResultsShown());
  // Read after the results are up, because the level's own total is already in the purse by then
  // and only the bonus may still be added.
  int afterResults = PersistenData::Coin();
  // The promised amount is read before the ad is asked for, so the payment is compared with what
  // the player was shown.
  int bonus = Number(Hud()->lbCoinVideo->text);
  Hud()->GetMoreCoinEndgame();
  ads.Finish(true);
  Frames(1);
  EXPECT_EQ(PersistenData::Coin(), afterResults + bonus);
  EXPECT_FALSE(Slot(0)->isAlive) << "the bonus's ad revives nobody";
  EXPECT_FALSE(Hud()->x2CoinButton->ActiveInHierarchy());

  Hud()->Replay();
  Frames(1);
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  // Taken in the new match, just before the death, so coins paid by either of the two reports
  // below would show up as a difference.
  int beforeRevival = PersistenData::Coin();
  Health(0)->TakeDamage(5000, nullptr, false);
  Seconds(0.6f);
  // This ad belongs to the revival. Its completion has to bring the player back while the bonus
  // flow, used in the match before, stays quiet.
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  AdNetworkManager::instance()->OnRewardVideoClosed.Raise();  // the fallback reports one too
  Frames(1);
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_EQ(PersistenData::Coin(), beforeRevival) << "the revival's ad pays no bonus";
}

// Decision: a bonus ad that ends unwatched clears the bonus's marker, as the revival's is cleared,
// so a later ad watched for something else does not pay the old level's bonus.
TEST_F(LevelFlowTest, ABonusAdEndedUnwatchedPaysNothingLater) {
  StartFight();
  KillEnemies();
  Seconds(2.6f);
  int afterResults = PersistenData::Coin();
  Hud()->GetMoreCoinEndgame();
  // The marker is 1 while a bonus ad is under way and goes back to 0 when it ends. It is what lets
  // a completion count as the bonus's.
  EXPECT_EQ(Hud()->indexads(), 1);
  ads.Finish(false);
  EXPECT_EQ(Hud()->indexads(), 0);
  // Stands for a video completed later for some other purpose: with the marker cleared, the report
  // must find no bonus to pay.
  AdNetworkManager::instance()->OnRewardVideoClosed.Raise();
  Frames(1);
  EXPECT_EQ(PersistenData::Coin(), afterResults);
  EXPECT_TRUE(Hud()->x2CoinButton->ActiveInHierarchy()) << "the offer stands for another try";
  // A second try has to work in full, so clearing the marker must not use up the offer as well.
  Hud()->GetMoreCoinEndgame();
  ads.Finish(true);
  EXPECT_GT(PersistenData::Coin(), afterResults);
}

// Whatever happens around the results, a level pays its total once and its bonus once at most,
// and the next level pays again.
TEST_F(LevelFlowTest, ALevelPaysOnceWhateverTheOrderOfPausesAdsAndDeaths) {
  // Each order carries a step that runs between the end of the fight and the check of the coins.
  // It has to leave the results on screen, since the loop asserts that right after it.
  struct Order {
    const char* name;
    bool watchBonus;
    std::function<void()> meddle;  // between the level's end and leaving its results
  };
  const Order orders[] = {
      {"pause during the end text", false,
       [&] {
         // The pause is longer than the 2.6 s that lead to the results, and the full 2.6 s is
         // granted again afterwards. The results are therefore due whether or not that wait runs
         // on during a pause.
         Hud()->TogglePause();
         Seconds(5.0f);
         Hud()->TogglePause();
         Seconds(2.6f);
       }},
      {"death on the results", false,
       [&] {
         Seconds(2.6f);
         // The level is already won and paid here. The 4 s leave room for a second ending to play
         // out, which must not pay the total again.
         Health(0)->TakeDamage(5000, nullptr, false);
         Seconds(4.0f);
       }},
      {"bonus reported by both networks", true,
       [&] {
         Seconds(2.6f);
         Hud()->GetMoreCoinEndgame();
         ads.Finish(true);
         // The bonus was paid by the ad just finished. Both the second network's report and the
         // whole second request after it must add nothing.
         AdNetworkManager::instance()->OnRewardVideoClosed.Raise();
         Hud()->GetMoreCoinEndgame();
         ads.Finish(true);
       }},
      {"bonus asked twice before it ends", true,
       [&] {
         Seconds(2.6f);
         Hud()->GetMoreCoinEndgame();
         // Two requests but a single completion: the bonus is due once, not once for each request.
         Hud()->GetMoreCoinEndgame();
         ads.Finish(true);
       }},
      {"revival ad ending on the results", false,
       [&] {
         // The player asked for a revival, but the level ended before the ad did. The late
         // completion must neither stop the results from opening nor change what they pay.
         ads.Finish(true);
         Seconds(2.6f);
       }},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    // The second round follows a Replay, and shows that whatever blocks a second payment is
    // released for the next level.
    for (int level = 0; level < 2; ++level) {
      int before = PersistenData::Coin();
      StartFight();
      // The row is picked by its name, so this text must match the table exactly. This order needs
      // a dead player and an ad still running, where all the others begin with a won fight.
      if (std::string(o.name) == "revival ad ending on the results") {
        Health(0)->TakeDamage(5000, nullptr, false);
        Seconds(0.6f);
        ASSERT_TRUE(game->watchToContinue->counting);
        game->watchToContinue->WatchAdsToRevive();
        game->EndGame();  // the offer ran out under the ad
      } else {
        KillEnemies();
      }
      o.meddle();
      ASSERT_TRUE(ResultsShown());
      int total = Number(Hud()->lbTotalCoin->text);
      // The label still shows the amount after it has been paid, so it can be read once the
      // meddling is done. Orders that do not watch the bonus must pay the total alone.
      int bonus = o.watchBonus ? Number(Hud()->lbCoinVideo->text) : 0;
      EXPECT_EQ(PersistenData::Coin(), before + total + bonus) << "level " << level;
      Hud()->Replay();
      Frames(1);
    }
    game->LoadMenu(false);
    Frames(2);
  }
}

TEST_F(LevelFlowTest, TheChoiceListsFistsAndEveryOwnedWeaponAndHandsTheChosenOneOut) {
  // A stored level of 0 or more means the weapon is owned, so weapon 5 at level 0 has to be listed
  // just as weapon 0 at level 3.
  PersistenData::SetWeaponLevel(0, 3);
  PersistenData::SetWeaponLevel(5, 0);
  PersistenData::SetUsingWeapon(5);
  game->menuUI->Play();
  ASSERT_TRUE(ChoiceShown());
  std::vector<int> listed;
  // Stays empty if weapon 5 is not listed, so the frame check below fails in that case too.
  std::string framed;
  for (const auto& e : Hud()->currentListing) {
    listed.push_back(e->connectWeaponID);
    if (e->connectWeaponID == 5) framed = e->frame->spriteName;
  }
  EXPECT_EQ(listed, (std::vector<int>{-1, 0, 5})) << "fists first, then the pool's order";
  EXPECT_EQ(framed, "khung_nho_chon") << "the equipped weapon is framed";
  EXPECT_EQ(Hud()->currentListing[0]->lbName->text, "No Weapon") << "the tile to fight unarmed";
  // After a choice, 3 s is enough for the fight to begin, as the waits further down show. Here
  // nothing has been chosen, so the same time must not start it.
  Seconds(3.0f);
  EXPECT_TRUE(ChoiceShown()) << "the fight waits for the choice";
  EXPECT_FALSE(FightOn());

  // The tiles are listed as -1, 0, 5, so weapon 0 is tile 1 and weapon 5 is tile 2. Choosing one
  // has to take the frame off the other.
  Hud()->UseWeapon(0);
  EXPECT_EQ(Hud()->currentListing[1]->frame->spriteName, "khung_nho_chon");
  EXPECT_EQ(Hud()->currentListing[2]->frame->spriteName, "khung_nho");
  Hud()->StartPlayGame();
  EXPECT_TRUE(Hud()->currentListing.empty());
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  ASSERT_NE(InHand(0), nullptr);
  EXPECT_EQ(InHand(0)->id, 0);
  // The weapon comes into the hand at the level kept in the store, not at a starting level.
  EXPECT_EQ(InHand(0)->Level, 3);

  game->LoadMenu(false);
  Frames(2);
  game->menuUI->Play();
  // The id -1 stands for fists. It is stored like any other choice, which the last check reads
  // back.
  Hud()->UseWeapon(-1);
  Hud()->StartPlayGame();
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  EXPECT_EQ(InHand(0), nullptr) << "no weapon: the player fights with fists";
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);
}

// Decision: the free trial is offered inside the weapon choice, once per level, for a rewarded
// ad; the offered weapon, one the player does not own, is in hand at level 10 for that level.
TEST_F(LevelFlowTest, TheFreeTrialHandsOutAWeaponNotOwnedForOneLevel) {
  PersistenData::SetWeaponLevel(0, 0);
  PersistenData::SetUsingWeapon(0);
  game->menuUI->Play();
  ASSERT_TRUE(Hud()->freeWeaponOffer->ActiveInHierarchy());
  int offered = Hud()->showingFreeWeapon->id;
  EXPECT_LT(PersistenData::GetWeaponLevel(offered), 0);
  EXPECT_EQ(Hud()->sprWeapon->spriteName, Hud()->showingFreeWeapon->record.sprName);
  Hud()->TryFreeWeaponAndStart();
  EXPECT_FALSE(Hud()->freeWeaponOffer->ActiveInHierarchy()) << "one try per level";
  ads.Finish(true);
  Frames(1);
  EXPECT_FALSE(ChoiceShown()) << "the ad watched starts the level";
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  ASSERT_NE(InHand(0), nullptr);
  EXPECT_EQ(InHand(0)->id, offered);
  EXPECT_EQ(InHand(0)->Level, 10);
  EXPECT_LT(PersistenData::GetWeaponLevel(offered), 0) << "tried, not owned";

  KillEnemies();
  Seconds(2.6f);
  Hud()->Replay();
  Frames(1);
  Hud()->StartPlayGame();
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  ASSERT_NE(InHand(0), nullptr);
  EXPECT_EQ(InHand(0)->id, 0) << "the next level starts with the equipped weapon again";
}

TEST_F(LevelFlowTest, ARatedPlayerIsNotAskedAgainAndShareAndRateReachTheServices) {
  // Records the addresses instead of opening them and reports success, so the test can compare
  // what would have been opened without leaving the process.
  struct Links : engine::LinkOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url, std::string&) override {
      opened.push_back(url);
      return true;
    }
  } links;
  GOSO* goso = scene->FindObjectOfType<GOSO>();
  ASSERT_NE(goso, nullptr);
  // The service is handed the address of a local object, so no link may be opened through it after
  // this test's body has ended.
  goso->linkOpener = &links;
  StartFight();
  KillEnemies();
  Seconds(2.6f);
  ASSERT_TRUE(Hud()->RateDialog->ActiveInHierarchy());
  Hud()->RateNow();
  EXPECT_EQ(links.opened, std::vector<std::string>{goso->url});
  EXPECT_EQ(engine::Prefs::GetInt("PlayerRate", 0), 1);
  EXPECT_FALSE(Hud()->RateDialog->ActiveInHierarchy());
  // Cleared so that the count below covers only the lines written by this one share.
  engine::Log::ClearLines();
  Hud()->ShareGame();
  Frames(1);
  EXPECT_EQ(engine::Log::Count("Game share"), 1);
  EXPECT_TRUE(engine::Log::Contains("picture to share")) << "the share layer was asked for the picture";
  // A second win leads to the same results screen that brought the dialog up the first time; the
  // stored rating is what has to keep it closed now.
  Hud()->Replay();
  Frames(1);
  Seconds(3.0f);
  KillEnemies();
  Seconds(2.6f);
  ASSERT_TRUE(ResultsShown());
  EXPECT_FALSE(Hud()->RateDialog->ActiveInHierarchy()) << "never again once rated";
}

}  // namespace

namespace {

// The cleared wave: slow motion for a real second, the next arena and the stickmen slid in with
// the props held still, then normal time and the props loose again.
TEST_F(LevelFlowTest, TheWaveChangeSlidesTheNextArenaInUnderSlowMotionThenNormalTime) {
  // The level must not end with the first wave. Level 23 asks for 307.15 points and three kills
  // give 300, so clearing the wave leads to another arena instead of the results.
  game->Session().SetLevel(23);
  StartFight();
  const Map* first = game->PlayingMap();
  // Puts a loose weapon in the arena, so the checks that it outlasts the slow motion and then goes
  // with the old arena have something to look at.
  game->pickups->SpawnWeapon(3, nullptr, {0, 5, 0}, false, 0);
  KillEnemies();
  ASSERT_TRUE(game->ChangingWave());
  const std::set<std::string> taunts{"Good!",        "You got'em",   "Get rekt",    "Next! Please",
                                     "Too Easy",     "I want more!", "Look at me!", "Master of stickman"};
  EXPECT_TRUE(taunts.count(Hud()->lbTime->text)) << Hud()->lbTime->text;
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  // The physics step shrinks with the time scale, 1/60 times 0.5 being 1/120, so slow motion keeps
  // as many steps per real second as normal play.
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 1.0f / 120.0f);
  Seconds(0.8f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FALSE(FreeWeapons().empty()) << "weapons lying in the arena stay through the slow motion";
  // Together with the 0.8 s before, this makes 1.1 s, just past the one second that the slow
  // motion lasts.
  Seconds(0.3f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "one real second of slow motion";
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 1.0f / 60.0f);
  EXPECT_TRUE(scene->FindObjectsOfType<Weapon>().empty()) << "every weapon went with the old arena";
  Map* next = game->PlayingMap();
  ASSERT_NE(next, first);
  ASSERT_NE(next->tweener, nullptr);
  float startZ = next->tweener->transform->LocalPosition().z;
  EXPECT_LT(startZ, -50.0f) << "the new arena comes in from aside";
  std::vector<engine::Rigidbody*> props;
  for (auto* b : next->GetComponentsInChildren<engine::Rigidbody>()) {
    // Bodies with "Bomb" in their name are left out, so the rule of held, then loose is checked on
    // the other props alone.
    if (b->gameObject->name.find("Bomb") == std::string::npos) props.push_back(b);
  }
  for (auto* b : props) EXPECT_TRUE(b->isKinematic) << b->gameObject->name << " is held during the slide";
  // Enough for the slide to finish: the arena must rest at z 0, and only then may its props move
  // freely.
  Seconds(0.9f);
  EXPECT_NEAR(next->tweener->transform->LocalPosition().z, 0.0f, 1e-3f);
  for (auto* b : props) EXPECT_FALSE(b->isKinematic) << b->gameObject->name << " is loose again";
  Seconds(3.5f);
  ASSERT_TRUE(FightOn());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The stickmen have to arrive with the arena: each of the four stands within 1.5 of its own
    // spawn point along z once the fight is on again.
    EXPECT_NEAR(Slot(i)->mainRig->Position().z, next->spawnPosition[static_cast<size_t>(i)]->Position().z, 1.5f);
  }
}

// The fallen come back standing: all four slide in with the next arena in their standing pose and
// stand on their spawn points through the countdown, nobody hanging folded in the air.
TEST_F(LevelFlowTest, AfterAWaveChangeAllFourStandOnTheirSpawnPointsFromTheSlideToFight) {
  game->Session().SetLevel(23);  // three kills do not end it
  StartFight();
  Seconds(1.0f);
  // Laid flat along the floor as the blows that kill them would leave them.
  for (int e = 1; e < 4; ++e) {
    for (auto& body : Slot(e)->rigidbodies) {
      engine::Vector3 p = body->Position();
      body->SetPosition({p.x, Slot(e)->mainRig->Position().y - 0.85f, p.z + p.y - Slot(e)->mainRig->Position().y});
    }
  }
  KillEnemies();
  Seconds(1.2f);  // the slow motion's real second, then the slide begins
  Map* next = game->PlayingMap();
  ASSERT_NE(next, nullptr);
  float standing = Slot(0)->GetComponent<RagdollPose>()->HeadRestHeight();
  ASSERT_GT(standing, 1.0f);
  auto onSpawns = [&](const char* when) {
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(when) + ", slot " + std::to_string(i));
      engine::Vector3 spawn = next->spawnPosition[i]->Position();
      EXPECT_NEAR(Slot(static_cast<int>(i))->headTransform->Position().y - spawn.y, standing, 0.1f * standing);
      EXPECT_NEAR(Slot(static_cast<int>(i))->mainRig->Position().z, spawn.z, 0.5f);
    }
  };
  Seconds(next->tweener->duration + 0.05f);
  onSpawns("the arena in place");
  Seconds(2.0f);
  onSpawns("during the countdown");
  for (int i = 0; i < 600 && !FightOn(); ++i) Frames(1);
  ASSERT_TRUE(FightOn());
  onSpawns("at \"Fight!\"");
}

// Each wave starts with a drop; unclaimed weapons of a drop go with the next one, a held one stays.
// A weapon its holder lets fall after the next drop (dying, say) is not of that drop and lies on
// until the wave ends, so how many weapons lie free at a time depends on the fight; the drops
// themselves are what is checked.
TEST_F(LevelFlowTest, WeaponDropsSpinInAndTheNextDropRemovesTheUnclaimedOnes) {
  PickupSpawner* pickups = game->pickups;
  std::vector<std::vector<engine::Ref<Weapon>>> drops;
  int64_t lastDropFrame = -1;
  auto token = pickups->OnWeaponDropped.Subscribe([&](Weapon* w) {
    if (lastDropFrame != engine::Time::FrameCount()) drops.emplace_back();
    lastDropFrame = engine::Time::FrameCount();
    drops.back().emplace_back(w);
  });
  game->menuUI->Play();
  Seconds(2.0f);
  EXPECT_TRUE(scene->FindObjectsOfType<Weapon>().empty()) << "no drop during the countdown";
  Seconds(1.0f);
  ASSERT_TRUE(FightOn());
  Frames(2);
  std::vector<Weapon*> first = FreeWeapons();
  ASSERT_EQ(first.size(), pickups->weaponSpawns.size()) << "one weapon on each drop point";
  for (Weapon* w : first) {
    ASSERT_NE(w->body(), nullptr);
    EXPECT_GT(std::abs(w->body()->AngularVelocity().x), 5.0f) << "a drop comes in spinning in the play plane";
  }
  Weapon* kept = first[0];
  Slot(0)->GetComponent<CharacterFighting>()->PickupWeapon(kept, true);
  // The enemies are held out of the drop's way (no body to land on, no hand to take one), so the
  // other weapons of the drop lie unclaimed.
  for (int i = 1; i < 4; ++i) Slot(i)->Freeze(false);
  engine::Ref<Weapon> keptRef = kept;
  std::vector<engine::Ref<Weapon>> dropped(first.begin(), first.end());
  Seconds(pickups->reDropTime - 1.0f);
  std::vector<engine::Ref<Weapon>> unclaimed;
  for (auto& w : dropped) {
    if (w && w != keptRef && !w->owner) unclaimed.push_back(w);
  }
  EXPECT_FALSE(unclaimed.empty()) << "a drop lies until the next";
  ASSERT_EQ(drops.size(), 1u);
  Seconds(1.2f);
  for (auto& w : unclaimed) EXPECT_FALSE(w) << "removed by the next drop";
  EXPECT_TRUE(keptRef) << "a held weapon stays";
  ASSERT_EQ(drops.size(), 2u) << "the next drop came after reDropTime";
  ASSERT_EQ(drops[1].size(), pickups->weaponSpawns.size()) << "one new weapon on each drop point";
  for (size_t i = 0; i < drops[1].size(); ++i) {
    ASSERT_TRUE(drops[1][i]);
    EXPECT_TRUE(std::find(dropped.begin(), dropped.end(), drops[1][i]) == dropped.end()) << "a new weapon";
  }
  pickups->OnWeaponDropped.Unsubscribe(token);
}

// Crates fall in a share of the waves: first 5 s into the fight, then every 1.5 s, from above
// the arena at whole z; a cleared wave takes them all at once.
TEST_F(LevelFlowTest, CrateWavesDropFromAboveOnTheirTimesAndGoWithTheWave) {
  // The chance is in percent: 0 rules crates out and 100 makes every wave a crate wave, which
  // takes the luck out of both halves of the test.
  game->pickups->boxWaveChance = 0;
  StartFight();
  Seconds(8.0f);
  EXPECT_TRUE(Crates().empty()) << "not a crate wave";
  game->LoadMenu(false);
  Frames(2);

  game->pickups->boxWaveChance = 100;
  // At this level one cleared wave does not finish the match, so the fight can go on after the
  // crates are gone.
  game->Session().SetLevel(23);
  StartFight();
  Seconds(4.5f);  // the fight began a quarter second ago
  EXPECT_TRUE(Crates().empty());
  // The fight is now about 5.25 s old, just past the first crate at 5 s. The next 1.5 s bring it
  // to 6.75 s, past the second at 6.5 s but short of a third at 8 s.
  Seconds(0.5f);
  ASSERT_EQ(Crates().size(), 1u);
  engine::Vector3 at = Crates()[0]->transform->Position();
  EXPECT_GT(at.y, 4.5f) << "falling from above";
  EXPECT_EQ(at.z, std::round(at.z));
  EXPECT_GE(at.z, -10.0f);
  EXPECT_LT(at.z, 10.0f);
  Seconds(1.5f);
  EXPECT_EQ(Crates().size(), 2u) << "the next 1.5 s later";
  KillEnemies();
  Frames(1);
  EXPECT_TRUE(Crates().empty()) << "the cleared wave removes every crate at once";
  // Long enough for the wave change to finish, so the match must be fighting again rather than
  // stuck on the removed crates.
  Seconds(8.0f);
  EXPECT_TRUE(FightOn());
}

}  // namespace
