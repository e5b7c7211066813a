/*
 * Plays whole matches without a window, from the menu through countdown, fight, wave change,
 * revival offer and results, and reads the outcome from the HUD, the session and the stored
 * preferences. GameFlowTest adds shortcuts for deaths, key presses and finding match objects;
 * DirectorLinkTest builds on it to follow damage, speed and pickups into missions, number labels
 * and health bars. A match must be started before its slots are used, the offer needs half a
 * second after a death, and an advertisement stays open until the test finishes it. Tests that
 * loop over cases return to the menu after each pass.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/Controller.h"
#include "character/RagdollPose.h"
#include "character/ShowDamage.h"
#include "character/UIGamePad.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/Invoke.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISprite.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "match/PickupSpawner.h"
#include "match/StartLevel.h"
#include "progression/DailyMissionController.h"
#include "progression/PersistenData.h"
#include "progression/PowerUpType.h"
#include "progression/PrefKeys.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "startup/GameStartup.h"
#include "support/ScriptedAdProvider.h"
#include "services/WatchVideoContinue.h"
#include "support/MatchFlowFixture.h"
#include "ui/MenuUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/SaveWarning.h"
#include "support/InputEvents.h"

namespace {

// The whole game scene, headless, driven through the director's states with the real stickmen
// and physics.
class GameFlowTest : public testing_support::MatchFlowFixture {
 protected:
  // The null attacker means the death is credited to nobody. One frame runs afterwards, which is
  // still too early for the revival offer.
  void KillPlayer() {
    Health(0)->TakeDamage(5000, nullptr, false);
    Frames(1);
  }
  bool OfferShown() { return game->watchToContinue->counting; }
  // What the match made, leaving out the menu's demo fight behind the menu.
  std::vector<CharacterInformation*> MatchStickmen() {
    std::vector<CharacterInformation*> out;
    // Passing true takes in inactive objects too, so a stickman that was merely switched off is
    // still found as a leftover.
    for (CharacterInformation* c : scene->FindObjectsOfType<CharacterInformation>(true)) {
      // rfind with position 0 is a test for a prefix: "DemoPlayer2" gives 0 and is left out, while
      // a name without that start gives npos and is kept.
      if (c->gameObject->name.rfind("DemoPlayer", 0) != 0) out.push_back(c);
    }
    return out;
  }
  std::vector<Map*> MatchMaps() {
    std::vector<Map*> out;
    // Unlike the search for stickmen, this one leaves inactive objects out, because the
    // catalogue's maps stay in the scene switched off and would otherwise count as leftovers.
    for (Map* m : scene->FindObjectsOfType<Map>()) {
      if (m->gameObject != game->visualEffect->DemoMap()) out.push_back(m);
    }
    return out;
  }
  bool Announced(const char* text) { return game->ingameUI->lbTime->text == text; }
  void ShowOffer() {
    KillPlayer();
    // The offer opens half a second after the death, so 0.6 seconds is just past it. A failed
    // ASSERT here leaves this helper but not the test that called it.
    Seconds(0.6f);
    ASSERT_TRUE(OfferShown());
  }
  engine::Vector3 Body(int i) { return Slot(i)->mainRig->Position(); }
  engine::Vector3 Spawn(int i) { return game->PlayingMap()->spawnPosition[static_cast<size_t>(i)]->Position(); }
  // What a player sees of the match controls: the pad, jump and attack, and the HUD's buttons.
  bool ControlsVisible() { return game->playerController->gameObject->ActiveInHierarchy(); }
  int LiveHudButtons() {
    int n = 0;
    // Each bool adds 0 or 1. ActiveInHierarchy also looks at the parents, so a button that is on
    // under a hidden panel adds nothing.
    for (auto* b : game->ingameUI->Panel->GetComponentsInChildren<engine::Button>()) n += b->gameObject->ActiveInHierarchy();
    return n;
  }
  // From a cleared wave of a level that one wave cannot finish to the next wave's fight.
  void ClearFirstWaveOfLevel23() {
    game->Session().SetLevel(23);
    StartFight();
    KillEnemies(Slot(0));
    // Control returns at the very start of the wave change, with time still at half speed. A
    // caller that wants the next fight has to let the slow motion, slide-in and countdown pass
    // first.
    ASSERT_TRUE(game->ChangingWave());
  }
  void Press(SDL_Scancode key) {
    // A frame runs after each event of the stroke, so the game sees the press and the release in
    // separate frames instead of both at once.
    for (const SDL_Event& e : testing_support::KeyStroke(key)) {
      input->Inject(e);
      Frames(1);
    }
  }
};

TEST_F(GameFlowTest, FirstFrameShowsTheMenuWithNoMatchObjects) {
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
  EXPECT_FALSE(game->ingameUI->Panel->ActiveSelf());
  EXPECT_TRUE(MatchStickmen().empty());
  // The default of -1 tells a stored 0 from a missing entry, so this checks that the first outfit
  // really was written.
  EXPECT_EQ(engine::Prefs::GetInt("Outfit0", -1), 0);
}

TEST_F(GameFlowTest, LevelZeroIsWonOnTheFirstClearedWave) {
  StartFight();
  EXPECT_EQ(game->AlivePlayers(), 4);
  KillEnemies(Slot(0));
  EXPECT_TRUE(Announced("Level Competed!"));
  EXPECT_TRUE(game->LevelEnded());
  // The three enemies of the wave bring 300 points, which finishes level 0 but, as the next test
  // shows, not level 23.
  EXPECT_EQ(game->Session().CurrentLevelPoint(), 300);
  EXPECT_EQ(game->Session().Level(), 0) << "the level rises only when the results show";
  Seconds(2.6f);
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Win");
  EXPECT_EQ(game->Session().Level(), 1);
}

TEST_F(GameFlowTest, ALevelThatOneWaveCannotFinishGoesToTheNextWaveKeepingItsPoints) {
  game->Session().SetLevel(23);
  StartFight();
  KillEnemies(Slot(0));
  EXPECT_FALSE(game->LevelEnded());
  EXPECT_TRUE(game->ChangingWave());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "slow motion after a cleared wave";
  Seconds(1.2f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // The physics step is checked along with the time scale, since a step left at another length
  // would change the simulation even at normal speed.
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 1.0f / 60.0f);
  Seconds(4.0f);
  EXPECT_EQ(Slot(0)->waves, 1);
  EXPECT_EQ(game->AlivePlayers(), 4) << "the same enemies come back at full health";
  ASSERT_TRUE(game->PlayingMap());
  EXPECT_TRUE(FightOn());
  KillEnemies(Slot(0));
  // 300 points from the first wave and 300 from the second make 600, which is enough for level 23.
  // Had the points been reset between waves, the level would not end here.
  EXPECT_EQ(game->Session().CurrentLevelPoint(), 600);
  EXPECT_TRUE(Announced("Level Competed!"));
}

TEST_F(GameFlowTest, TheSecondWaveStandsEveryoneOnTheNewArenasSpawnPoints) {
  ClearFirstWaveOfLevel23();
  // Slow motion, slide-in, countdown and the new fight's first seconds: the enemies ride in lying
  // as they died and need a moment to get up.
  Seconds(6.0f);
  ASSERT_TRUE(FightOn());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Body(i).z, Spawn(i).z, 1.5f);
    // Body reads the main rigidbody, not the point the stickman stands on, so its resting height
    // is added to the spawn point before comparing.
    EXPECT_NEAR(Body(i).y, Spawn(i).y + Slot(i)->GetComponent<RagdollPose>()->MainRestLocal().y, 1.0f)
        << "standing on the spawn point, not falling";
  }
}

TEST_F(GameFlowTest, LeavingDuringTheSlowMotionOfAWaveChangeRestoresTime) {
  game->Session().SetLevel(23);
  StartFight();
  KillEnemies(Slot(0));
  ASSERT_EQ(engine::Time::TimeScale(), 0.5f);
  // No frame runs between leaving and the checks, so ToMenu itself has to restore the time. The
  // time scale belongs to the whole engine and would otherwise slow the menu too.
  game->ingameUI->ToMenu();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(GameFlowTest, EnemyDeathsNotCreditedToThePlayerGiveAssistPoints) {
  StartFight();
  // One enemy falls to another enemy and one to nobody. Together the two deaths give 100 points,
  // yet neither counts as a kill for the missions.
  Health(1)->TakeDamage(1000, Slot(2), false);
  Health(2)->TakeDamage(1000, nullptr, false);
  Frames(1);
  EXPECT_EQ(game->Session().CurrentLevelPoint(), 100);
  EXPECT_EQ(game->dailyMission->Reported(MissionType::Kill), 0);
}

TEST_F(GameFlowTest, RevivalOfferOncePerWaveAndTheSecondDeathEndsTheLevel) {
  StartFight();
  KillPlayer();
  EXPECT_FALSE(OfferShown()) << "the offer waits half a second";
  Seconds(0.6f);
  ASSERT_TRUE(OfferShown());
  // The enemies stand frozen while the offer is open and are released by the revival, so nobody
  // fights on around a dead player.
  EXPECT_TRUE(Slot(1)->freeze);
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  Frames(1);
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_FALSE(OfferShown());
  EXPECT_FALSE(Slot(1)->freeze);

  Seconds(5.5f);  // past the revival's immortality
  // The offer was already used in this wave, so this death goes straight to the end of the level.
  // It has to come after the immortality, or the blow would not kill.
  KillPlayer();
  Seconds(0.6f);
  EXPECT_FALSE(OfferShown());
  EXPECT_TRUE(Announced("Level Failed!")) << "the second death in a wave ends the level";
  Seconds(2.6f);
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Lose");
}

TEST_F(GameFlowTest, CompletedAdsReviveOnlyWhenARevivalIsPendingAndOnlyOnce) {
  StartFight();
  KillPlayer();
  Seconds(0.6f);
  AdService::OnRewardedCompleted("other", "shop");  // an ad watched for something else
  EXPECT_FALSE(Slot(0)->isAlive);
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  // One watched advertisement can be reported by two networks. The first report uses up the
  // pending revival, so the second must find nothing to do.
  AdNetworkManager::instance()->OnRewardVideoClosed.Raise();  // the fallback network reports it too
  Frames(1);
  EXPECT_TRUE(Slot(0)->isAlive);
  // Health is lowered by hand so that a second revival would show. With a player already at full
  // health, refilling it would leave no trace.
  Health(0)->currentHealth = 10;
  AdService::OnRewardedCompleted("desktop", "rewarded");
  EXPECT_EQ(Health(0)->currentHealth, 10) << "a second completion revives nobody";
}

// Decision: an advertisement closed before its end clears the revival marker, so a later ad
// watched for another reward does not revive a player on the results screen.
TEST_F(GameFlowTest, SkippedRevivalAdClearsTheMarker) {
  StartFight();
  KillPlayer();
  Seconds(0.6f);
  game->watchToContinue->WatchAdsToRevive();
  // Finishing with false stands for an advertisement closed early. The completion that follows
  // comes from the same network, so the cleared marker is what keeps the player dead.
  ads.Finish(false);
  AdService::OnRewardedCompleted("desktop", "shop");  // a later ad, watched for another reward
  Frames(1);
  EXPECT_FALSE(Slot(0)->isAlive);
}

// Decision: leaving the match cancels the pending respawn offer; otherwise it would open over
// the menu.
TEST_F(GameFlowTest, LeavingMidMatchLeavesNothingBehind) {
  StartFight();
  // A loose weapon without an owner gives the clean-up something to remove besides the stickmen
  // and the map.
  game->pickups->SpawnWeapon(3, nullptr, {0, 5, 0}, false, 0);
  KillPlayer();
  game->LoadMenu(false);
  Seconds(1.0f);
  EXPECT_FALSE(OfferShown());
  // The death has scheduled this call for half a second later. Checking the schedule itself shows
  // the call was cancelled, not that it ran and happened to do nothing visible.
  EXPECT_FALSE(engine::IsInvoking(game, &Game::ShowCallRespawn));
  EXPECT_TRUE(MatchStickmen().empty());
  // Only the inactive catalogue entries remain.
  EXPECT_TRUE(MatchMaps().empty());
  EXPECT_TRUE(scene->FindObjectsOfType<Weapon>().empty());
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
  Seconds(20.0f);  // past a weapon drop's time: no loop of the match runs on
  EXPECT_TRUE(scene->FindObjectsOfType<Weapon>().empty());
  EXPECT_TRUE(MatchStickmen().empty());
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
}

TEST_F(GameFlowTest, FocusLossAndEscapePauseAMatchAndEscapeResumesIt) {
  // The lifecycle hook is wired where the app builds its systems; the director's side is this.
  input->Lifecycle().onPause.Subscribe([this](engine::PauseReason) { game->PauseForLifecycle(); });
  StartFight();
  input->Lifecycle().Pause(engine::PauseReason::FocusLost);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(game->ingameUI->IsPaused());
  // Escape acts as a toggle: this press lifts the pause although the lifecycle has not reported a
  // resume, and the next one pauses again.
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(game->ingameUI->IsPaused());
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// Whatever takes the game away while the revival offer counts down, the pause panel comes up
// over the offer and takes the touches and the keys; only Resume, or the pause key, brings the
// game back, with the offer still open and its time where it stood.
TEST_F(GameFlowTest, EveryPauseDuringTheRevivalOfferShowsThePausePanelAndOnlyResumeEndsIt) {
  // Here the pause is reached through SDL events put into the input system rather than by calling
  // the lifecycle, so the way from event to pause is tested too.
  input->Lifecycle().onPause.Subscribe([this](engine::PauseReason) { game->PauseForLifecycle(); });
  auto window = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Way {
    const char* name;
    SDL_Event away, back;
  };
  // Each way pairs the event that takes the game away with the one that brings it back. Both are
  // sent before any check, because the return must not lift the pause.
  const Way ways[] = {{"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
                      {"to the background", app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)}};
  engine::UIRoot* root = scene->FindObjectOfType<engine::UIRoot>();
  // What a finger on the middle of `b` would touch.
  auto touched = [root](engine::Button* b) {
    // The rectangle is in the UI root's coordinates, so its middle, half the width and height in
    // from the corner, is converted to screen coordinates before the hit test.
    engine::Widget::Rect r = b->RootRect();
    return root->HitTest(root->RootToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
  };
  auto button = [](engine::GameObject* under, const char* name) -> engine::Button* {
    for (engine::Button* b : under->GetComponentsInChildren<engine::Button>())
      if (b->gameObject->name == name) return b;
    return nullptr;
  };
  WatchVideoContinue* offer = game->watchToContinue;
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    StartFight();
    ShowOffer();
    Seconds(1.0f);
    // The offer has run for a second by now, so a timer that was restarted by the pause would
    // differ from this value.
    float left = offer->timeToCount;
    input->Inject(w.away);
    Frames(1);
    input->Inject(w.back);
    Frames(1);
    ASSERT_TRUE(Hud()->panelPause->ActiveInHierarchy()) << "the pause panel shows";
    engine::Button* resume = button(Hud()->panelPause, "Resume");
    engine::Button* watch = button(offer->panel, "Watch");
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(touched(resume), resume) << "Resume is on top, nothing of the offer over it";
    EXPECT_NE(touched(watch), watch) << "the offer's buttons lie under the pause";
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_LEFT, SDL_SCANCODE_W, SDL_SCANCODE_J}) {
      Press(key);
      EXPECT_TRUE(Hud()->IsPaused()) << "key " << SDL_GetScancodeName(key) << " leaves the pause on";
    }
    Seconds(12.0f);
    // Exact equality is meant: a timer that doesn't run leaves the float untouched, however many
    // frames go by.
    EXPECT_EQ(offer->timeToCount, left) << "the offer's time stands while paused";
    EXPECT_EQ(ads.rewardedShown, 0);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Hud()->IsPaused());
    EXPECT_TRUE(OfferShown()) << "the offer is still open after the pause";
    EXPECT_TRUE(offer->panel->ActiveInHierarchy());
    EXPECT_EQ(touched(watch), watch) << "and its buttons take touches again";
    // Press runs frames after Escape has lifted the pause, so the offer has already counted down a
    // little. The tolerance covers those few frames and is far too small for the 12 seconds spent
    // paused.
    EXPECT_NEAR(offer->timeToCount, left, 0.05f);
    // Leaving for the menu drops the open offer and the match, so the next way starts a fresh
    // fight.
    game->LoadMenu(false);
    Frames(2);
  }
}

TEST_F(GameFlowTest, DeveloperKeysActOnlyInDeveloperRuns) {
  StartFight();
  Press(SDL_SCANCODE_H);
  EXPECT_EQ(game->AlivePlayers(), 4);
  game->developerKeys = true;
  // The same key did nothing before the flag was set. With it, the three enemies die and the
  // player alone is left.
  Press(SDL_SCANCODE_H);
  EXPECT_EQ(game->AlivePlayers(), 1);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, ARevivalAfterAFallStandsThePlayerOnItsSpawnPoint) {
  StartFight();
  // Dead in the pit, on the bottom kill zone of the arena.
  KillPlayer();
  // The body is moved down at its own spawn point's depth. A revival on the spot would put the
  // player back into the kill zone, so the revival has to move it up as well.
  Slot(0)->GetComponent<RagdollPose>()->StandAt({0, -5.5f, Spawn(0).z});
  Seconds(0.6f);
  ASSERT_TRUE(OfferShown());
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  Seconds(2.0f);
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_NEAR(Body(0).z, Spawn(0).z, 1.0f);
  EXPECT_GT(Body(0).y, Spawn(0).y) << "standing on the spawn point";
}

TEST_F(GameFlowTest, AKillZoneKillsWhatStaysInItOnceSpawnProtectionEnds) {
  StartFight();
  // The protection is renewed right before the move, so the stickman enters the zone while it
  // can't be hurt.
  Health(1)->Respawn(-1);  // protected for half a second
  Slot(1)->GetComponent<RagdollPose>()->StandAt({0, -5.5f, 0});
  // Five frames are about a twelfth of a second, well within the protection. The kill must then
  // come from staying in the zone, since a check made only on entering would already have passed.
  Frames(5);
  EXPECT_TRUE(Slot(1)->isAlive);
  Seconds(1.0f);
  EXPECT_FALSE(Slot(1)->isAlive);
  EXPECT_EQ(Health(1)->lastDamageKind, DamageKind::KillZone);
}

TEST_F(GameFlowTest, AWaveEmptiedWhileThePlayerIsDeadIsClearedByTheRevival) {
  game->Session().SetLevel(23);
  StartFight();
  ShowOffer();
  // The enemies fall while the player is dead and the offer is open, so the wave is empty before
  // the revival. No later enemy death can start the wave change; the revival has to notice the
  // empty arena itself.
  KillEnemies(Slot(1));
  EXPECT_EQ(game->Session().CurrentLevelPoint(), 0) << "deaths while the player is dead give nothing";
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  Frames(1);
  EXPECT_TRUE(game->ChangingWave());
  Seconds(5.0f);
  EXPECT_EQ(Slot(0)->waves, 1);
  EXPECT_EQ(game->AlivePlayers(), 4) << "the next wave is fought";
  EXPECT_TRUE(FightOn());
}

// Each level ends once: nothing after the ending revives, ends again or pays again.
TEST_F(GameFlowTest, ARevivalArrivingAfterTheLevelEndedChangesNothing) {
  StartFight();
  ShowOffer();
  game->watchToContinue->WatchAdsToRevive();
  // The level ends while the advertisement is still open, so its completion arrives late. It must
  // neither revive the player nor turn the loss into a win.
  game->EndGame();  // the offer was declined meanwhile
  ads.Finish(true);
  Seconds(3.0f);
  EXPECT_FALSE(Slot(0)->isAlive);
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Lose");
  EXPECT_EQ(engine::Prefs::GetInt("QuickPlayLevel", 0), 0);
}

TEST_F(GameFlowTest, ADeathOnTheResultsOfAWonLevelDoesNotRaiseTheLevelAgain) {
  StartFight();
  KillEnemies(Slot(0));
  Seconds(2.6f);
  ASSERT_TRUE(game->ingameUI->panelPostGame->ActiveInHierarchy());
  KillPlayer();
  // Four seconds is longer than both the offer's half second and the 2.6 seconds an ending takes
  // to show its results, so a second ending would have come through by now.
  Seconds(4.0f);
  EXPECT_EQ(engine::Prefs::GetInt("QuickPlayLevel", 0), 1);
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Win");
}

TEST_F(GameFlowTest, QuittingDuringLevelCompetedKeepsTheWin) {
  StartFight();
  KillEnemies(Slot(0));
  // One second falls between the clearing of the wave and the results, where the level normally
  // rises. Leaving in that gap must still store the win.
  Seconds(1.0f);
  game->ingameUI->TogglePause();
  game->ingameUI->ToMenu();
  EXPECT_EQ(engine::Prefs::GetInt("QuickPlayLevel", 0), 1);
  // The menu counts from one, so the stored level 1 reads as "Level 2".
  EXPECT_EQ(game->menuUI->lbLevelOutMenu->text, "Level 2");
}

// A pause holds game time at every moment of a level and hands back exactly what was running.
TEST_F(GameFlowTest, PauseHoldsTimeAndResumeRestoresItAtEveryMoment) {
  struct Moment {
    const char* name;
    std::function<void()> reach;
  };
  // Each entry brings a fresh match to one moment. They differ in what a resume must hand back:
  // normal speed, slow motion, controls on or off, and under the advertisement time that already
  // stood still.
  const Moment moments[] = {
      {"fight", [&] { StartFight(); }},
      {"wave-change slow motion", [&] { ClearFirstWaveOfLevel23(); }},
      {"countdown", [&] { PressPlay(); Seconds(0.5f); }},
      {"ending", [&] { StartFight(); KillEnemies(Slot(0)); }},
      {"revival offer", [&] { StartFight(); ShowOffer(); }},
      {"advertisement", [&] { StartFight(); ShowOffer(); game->watchToContinue->WatchAdsToRevive(); }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    m.reach();
    // The state is recorded before the pause and compared exactly afterwards, so a resume that
    // simply set normal speed and switched the controls on would fail for some of the moments.
    float scale = engine::Time::TimeScale(), step = engine::Time::FixedDeltaTime();
    bool shown = ControlsVisible(), live = game->playerController->canControl;
    game->ingameUI->TogglePause();
    double at = engine::Time::TimeAsDouble();
    Seconds(3.0f);
    EXPECT_EQ(engine::Time::TimeAsDouble(), at);
    EXPECT_FALSE(ControlsVisible());
    EXPECT_TRUE(game->ingameUI->IsPaused());
    game->ingameUI->TogglePause();
    EXPECT_EQ(engine::Time::TimeScale(), scale);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), step);
    EXPECT_EQ(ControlsVisible(), shown);
    EXPECT_EQ(game->playerController->canControl, live);
    // Closes the advertisement that the last moment leaves open. It is finished as skipped, so it
    // brings no revival on the way back to the menu.
    ads.Finish(false);
    game->LoadMenu(false);
    Frames(2);
  }
}

TEST_F(GameFlowTest, TheSlowMotionSecondWaitsOutAPause) {
  ClearFirstWaveOfLevel23();
  game->ingameUI->TogglePause();
  // Two seconds of pause is longer than the slow motion itself. If its timer ran on during the
  // pause, the speed would be back to 1 right after resuming.
  Seconds(2.0f);
  game->ingameUI->TogglePause();
  Frames(2);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "the slow-motion second goes on after the pause";
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameFlowTest, NothingOfTheMatchIsLiveOnTheMenuWhicheverWayItWasLeft) {
  input->Lifecycle().onPause.Subscribe([this](engine::PauseReason) { game->PauseForLifecycle(); });
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  // Each way leaves from another state: an open pause, the results, and a pause set by losing
  // focus, where the lifecycle's own resume comes before the menu.
  const Way ways[] = {
      {"pause, then menu", [&] { game->ingameUI->TogglePause(); game->ingameUI->ToMenu(); }},
      {"results, then menu", [&] { KillEnemies(Slot(0)); Seconds(2.6f); game->ingameUI->ToMenu(); }},
      {"focus loss, then menu",
       [&] { input->Lifecycle().Pause(engine::PauseReason::FocusLost); input->Lifecycle().Resume(); game->ingameUI->ToMenu(); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    StartFight();
    w.leave();
    Frames(2);
    EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
    EXPECT_FALSE(ControlsVisible());
    // Hiding the pad and switching off control are separate things; with the pad hidden but
    // control left on, the keys could still steer.
    EXPECT_FALSE(game->playerController->canControl);
    EXPECT_EQ(LiveHudButtons(), 0);
  }
}

TEST_F(GameFlowTest, TheRevivalOfferDoesNotRunOutUnderTheAdvertisementChosenToAnswerIt) {
  StartFight();
  ShowOffer();
  game->watchToContinue->WatchAdsToRevive();
  // Read after the advertisement was chosen. The 15 seconds that follow must leave both this timer
  // and the game clock exactly where they are.
  float left = game->watchToContinue->timeToCount;
  double at = engine::Time::TimeAsDouble();
  Seconds(15.0f);
  EXPECT_EQ(engine::Time::TimeAsDouble(), at) << "game time stands still under the advertisement";
  EXPECT_EQ(game->watchToContinue->timeToCount, left);
  ads.Finish(true);
  Frames(1);
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameFlowTest, TheCountdownAfterReplayWaitsUnderTheInterstitial) {
  // Keeps the interstitial open until the test closes it. Otherwise it would be gone before the
  // countdown could be seen waiting.
  ads.holdInterstitial = true;
  StartFight();
  KillEnemies(Slot(0));
  Seconds(2.6f);
  game->ingameUI->Replay();
  ASSERT_TRUE(ads.interstitialShowing);
  PassWeaponChoice();
  // Six seconds is twice the countdown's length, so one running under the advertisement would be
  // over. The label still reads "3", its first number.
  Seconds(6.0f);
  EXPECT_FALSE(FightOn()) << "the countdown has not run under the advertisement";
  EXPECT_EQ(game->ingameUI->lbTime->text, "3");
  ads.CloseInterstitial();
  Seconds(3.0f);
  EXPECT_TRUE(FightOn());
  EXPECT_TRUE(game->playerController->canControl);
}

// Decision: a death in a wave change withdraws the offer; the next wave revives the player.
TEST_F(GameFlowTest, ADeathDuringTheWaveChangeIsMendedByTheNextWave) {
  ClearFirstWaveOfLevel23();
  KillPlayer();
  // Long enough for the offer's half second to pass and for the next wave to reach its fight, so
  // both the missing offer and the revival can be seen.
  Seconds(6.0f);
  EXPECT_FALSE(OfferShown());
  EXPECT_TRUE(Slot(0)->isAlive);
  EXPECT_TRUE(FightOn()) << "the next wave's fight is on";
  EXPECT_FALSE(game->LevelEnded());
}

}  // namespace

namespace {

TEST_F(GameFlowTest, ThePlayerIsToldWhileProgressCannotBeSaved) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time from sharing a directory.
  // It is emptied first, as an earlier run that broke off may have left files in it.
  fs::path dir = fs::temp_directory_path() / ("tumbra-save-warning-" + std::to_string(getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(engine::Prefs::Open(dir).ok);
  // Opens a second connection to the same database file and closes it after one statement, so the
  // store's own connection meets the change as something done from outside.
  auto sql = [&](const char* text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / engine::Prefs::kFileName).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  engine::GameObject* line = scene->FindObjectOfType<SaveWarning>()->line;
  // The trigger aborts each insert into the table, which makes saving fail while the file stays
  // present and readable. The line shows after the failed commit.
  sql("CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  StartFight();
  engine::Prefs::SetInt("UserCoin", 3);
  engine::Prefs::Commit();
  Frames(1);
  EXPECT_TRUE(line->ActiveInHierarchy());
  EXPECT_EQ(line->GetComponent<engine::Label>()->text, "Progress is not being saved");
  sql("DROP TRIGGER full;");
  // No new value is set before this commit. Once the trigger is gone, a commit that succeeds is
  // enough to take the warning down.
  engine::Prefs::Commit();
  Frames(1);
  EXPECT_FALSE(line->ActiveInHierarchy());
  // The store is closed before its directory is removed, then opened in memory again, so later
  // tests don't depend on a deleted file.
  engine::Prefs::Close();
  fs::remove_all(dir);
  engine::Prefs::OpenInMemory();
}

}  // namespace

namespace {

// The save file deleted under a running game: the next commit saves everything into a fresh file
// and the player reads so for a few seconds over the fight, which goes on.
TEST_F(GameFlowTest, ThePlayerIsToldWhenTheSaveFileWentMissingAndWasMadeAgain) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tumbra-save-rehomed-" + std::to_string(getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(engine::Prefs::Open(dir).ok);
  SaveWarning* warning = scene->FindObjectOfType<SaveWarning>();
  StartFight();
  engine::Prefs::SetInt("UserCoin", 3);
  ASSERT_TRUE(engine::Prefs::Commit());
  Frames(1);
  EXPECT_FALSE(warning->rehomedLine->ActiveInHierarchy());
  // On Unix a file can be deleted while it is open, and writes through the open handle go on
  // succeeding with nothing left on disk. A successful commit therefore proves little, which is
  // why the file itself is looked for below.
  fs::remove(dir / engine::Prefs::kFileName);
  engine::Prefs::SetInt("UserCoin", 4);
  EXPECT_TRUE(engine::Prefs::Commit());  // the frame's commit
  Frames(1);
  EXPECT_TRUE(fs::is_regular_file(dir / engine::Prefs::kFileName)) << "no fresh store was made";
  EXPECT_TRUE(warning->rehomedLine->ActiveInHierarchy());
  EXPECT_FALSE(warning->line->ActiveInHierarchy()) << "saving works again";
  EXPECT_EQ(warning->rehomedLine->GetComponent<engine::Label>()->text, "The save file went missing; progress is saved to a new one");
  // The message stays up for kRehomedSeconds; the extra tenth takes the test just past its end.
  // The fight must still be on then, as the message interrupts nothing.
  Seconds(SaveWarning::kRehomedSeconds + 0.1f);
  EXPECT_FALSE(warning->rehomedLine->ActiveInHierarchy());
  EXPECT_TRUE(FightOn());
  engine::Prefs::Close();
  fs::remove_all(dir);
  engine::Prefs::OpenInMemory();
}

TEST_F(GameFlowTest, PendingPowerUpsJoinTheCountWithoutWrapping) {
  // This is the largest 32-bit int, and adding one to it would wrap to a negative number. The
  // stored count and the HUD must both still show it after the fight has started.
  engine::Prefs::SetInt(PrefKeys::PowerUp(PowerUpType::Heal), 2147483647);
  StartFight();
  EXPECT_EQ(PersistenData::HealPowerUps(), 2147483647);
  EXPECT_EQ(game->ingameUI->lbPowerUpCount[0]->text, "x2147483647");
}

// What the stickmen report reaches the missions, the damage numbers and the HUD through the
// director: the stickman itself knows none of them.
class DirectorLinkTest : public GameFlowTest {
 protected:
  // Labels come in the order of the display's children. Tests with several numbers either rely on
  // a later hit standing behind an earlier one or search by text.
  std::vector<engine::Label*> Numbers() const {
    std::vector<engine::Label*> out;
    for (engine::Label* l : game->damageDisplay->GetComponentsInChildren<engine::Label>()) out.push_back(l);
    return out;
  }
  float Reported(MissionType type) const { return game->dailyMission->Reported(type); }
};

TEST_F(DirectorLinkTest, PlayersHeadshotCountsForMissionsAndShowsABigYellowNumber) {
  StartFight();
  // A headshot multiplies the damage by 1.8, so 20 shows as "-36". The mission is given the 20
  // from before the multiplication.
  Health(1)->TakeDamage(20.0f, Slot(0), true);
  EXPECT_FLOAT_EQ(Reported(MissionType::DealDamage), 20.0f) << "missions count the damage before the headshot";
  EXPECT_FLOAT_EQ(Reported(MissionType::Headshot), 1.0f);
  auto shown = Numbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "-36");
  EXPECT_EQ(shown[0]->fontSize, 50.0f);
}

TEST_F(DirectorLinkTest, EnemysHitsCountForNoMissionAndThePlayersNumberIsReduced) {
  StartFight();
  // This hit on another enemy takes the first label, so the player's own is shown[1]. There 40
  // times 0.75 gives the 30 that is shown.
  Health(2)->TakeDamage(30.0f, Slot(1), false);
  Health(0)->TakeDamage(40.0f, Slot(1), false);
  EXPECT_EQ(Reported(MissionType::DealDamage), 0.0f);
  auto shown = Numbers();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->text, "-30") << "the player takes three quarters";
  EXPECT_EQ(shown[1]->color, engine::Color::White());
}

TEST_F(DirectorLinkTest, RunMissionIsTheSpeedPerFrameOnlyForThePlayer) {
  StartFight();
  for (int i = 1; i < 4; ++i) Slot(i)->Freeze(true);
  for (auto& b : Slot(0)->rigidbodies) b->SetVelocity({0, 0, 5});
  float before = Reported(MissionType::Run);
  Frames(1);
  // The expected value uses the velocity after the frame, since physics changes the speed set
  // above. Each frame adds speed divided by runMissionSpeed, without multiplying by the frame's
  // length.
  EXPECT_NEAR(Reported(MissionType::Run) - before,
              Slot(0)->mainRig->Velocity().Magnitude() / game->tuning.runMissionSpeed, 0.01f);
  Slot(0)->Freeze(true);
  Slot(1)->DeFreeze();
  // The roles are swapped: the player is frozen and an enemy moves ten times as fast as the player
  // did. If the enemy's speed counted, the small limit below would be far exceeded.
  for (auto& b : Slot(1)->rigidbodies) b->SetVelocity({0, 0, 50});
  before = Reported(MissionType::Run);
  Frames(1);
  EXPECT_LT(Reported(MissionType::Run) - before, 0.05f);
}

TEST_F(DirectorLinkTest, SlotBarsShowEachStickmansHealth) {
  StartFight();
  Health(1)->TakeDamage(40.0f, Slot(0), false);
  Health(2)->TakeDamage(1000.0f, Slot(0), false);
  Frames(1);
  const auto& bars = game->ingameUI->sprHealthBar;
  EXPECT_FLOAT_EQ(bars[0]->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(bars[1]->fillAmount, Health(1)->currentHealth / Health(1)->maxHealth);
  // Guards the comparison above, which would also hold at 1.0 if the hit had done nothing.
  EXPECT_LT(bars[1]->fillAmount, 1.0f);
  EXPECT_EQ(bars[2]->fillAmount, 0.0f) << "a dead stickman's bar is empty";
}

// A dead stickman's number and name on the HUD are dimmed, in its own colour, until it lives again.
TEST_F(DirectorLinkTest, ADeadStickmansSlotNumberAndNameAreDimmedUntilItLivesAgain) {
  game->Session().SetLevel(23);  // more than one wave: the dead come back with the next
  StartFight();
  const auto& names = game->ingameUI->lbName;
  const auto& marks = game->ingameUI->sprSlotMark;
  // Copied by value, because the label's colour changes when the stickman dies. The names and
  // marks are references and show the current state on each read.
  const engine::Color living = names[2]->color;
  Health(2)->TakeDamage(1000.0f, Slot(0), false);
  Frames(1);
  ASSERT_FALSE(Slot(2)->isAlive);
  EXPECT_LE(names[2]->color.a, 0.5f);
  EXPECT_LE(marks[2]->color.a, 0.5f);
  EXPECT_FLOAT_EQ(names[2]->color.r, living.r) << "still the slot's colour";
  EXPECT_FLOAT_EQ(names[2]->color.g, living.g);
  for (int i : {0, 1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(names[static_cast<size_t>(i)]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(marks[static_cast<size_t>(i)]->color.a, 1.0f);
  }
  KillEnemies(Slot(0));
  ASSERT_TRUE(game->ChangingWave());
  Seconds(6.0f);
  ASSERT_TRUE(FightOn());
  ASSERT_TRUE(Slot(2)->isAlive);
  EXPECT_FLOAT_EQ(names[2]->color.a, 1.0f) << "alive again in the next wave";
  EXPECT_FLOAT_EQ(marks[2]->color.a, 1.0f);
}

// A quick run of hits on one stickman shows one number, their sum, instead of a pile; another
// stickman's hits and a hit after a pause get their own.
TEST_F(DirectorLinkTest, QuickHitsOnOneStickmanShowAsOneNumber) {
  StartFight();
  for (int k = 0; k < 3; ++k) {
    Health(1)->TakeDamage(5.0f, Slot(0), false);
    // Each wait is longer than the hit cooldown, so no hit is swallowed, and short enough to keep
    // the run going. Three hits of 5 add up to the "-15" below.
    Seconds(0.15f);  // past the hit cooldown, within the run
  }
  auto shown = Numbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "-15");
  Health(2)->TakeDamage(7.0f, Slot(0), false);
  Frames(1);
  EXPECT_EQ(Numbers().size(), 2u) << "another stickman's hit has its own number";
  Health(1)->TakeDamage(4.0f, Slot(0), true);
  Frames(1);
  shown = Numbers();
  ASSERT_EQ(shown.size(), 2u);
  int merged = 0;
  for (engine::Label* l : shown) {
    // 4 times 1.8 is 7.2, and with the 15 before it 22.2, shown as a whole number. The labels are
    // searched by text, so the test doesn't depend on which comes first.
    if (l->text == "-22") {  // 15 and a headshot's 4 x 1.8
      merged++;
      EXPECT_EQ(l->fontSize, 50.0f) << "a headshot in the run makes it a headshot's number";
    }
  }
  EXPECT_EQ(merged, 1);
  // Waiting 0.6 seconds ends the run but not the fading of its label, so the next hit makes a
  // third label beside the two already there.
  Seconds(0.6f);
  Health(1)->TakeDamage(6.0f, Slot(0), false);
  Frames(1);
  shown = Numbers();
  int fresh = 0;
  for (engine::Label* l : shown) fresh += l->text == "-6";
  EXPECT_EQ(fresh, 1) << "a hit after a pause starts a new number";
  EXPECT_EQ(shown.size(), 3u) << "the earlier number is still fading";
}

TEST_F(DirectorLinkTest, DamageNumbersStayUnderThePauseAndResultsPanels) {
  StartFight();
  Health(1)->TakeDamage(20.0f, Slot(0), false);
  auto shown = Numbers();
  ASSERT_FALSE(shown.empty());
  for (engine::GameObject* panel : {game->ingameUI->panelPause, game->ingameUI->panelPostGame}) {
    // True includes inactive sprites, which is needed because both panels are closed during the
    // fight. Each number must lie below each of their sprites, so that no digits show through an
    // opened panel.
    for (auto* back : panel->GetComponentsInChildren<engine::UISprite>(true)) {
      for (engine::Label* number : shown) EXPECT_LT(number->depth, back->depth) << panel->name;
    }
  }
}

TEST_F(DirectorLinkTest, KillsByThePlayerAndUsedPowerUpsReachMissionsAndTheHud) {
  // Two are stored before the fight starts and one is used, which leaves the "x1" on the HUD.
  // Index 1 of the counters belongs to this power-up; index 0 is the healing one.
  PersistenData::SetImmoPowerUps(2);
  StartFight();
  game->ingameUI->ShowPowerUpCount();
  game->playerController->UseImmoPowerUp();
  EXPECT_EQ(game->ingameUI->lbPowerUpCount[1]->text, "x1");
  Health(1)->TakeDamage(1000, Slot(0), false);
  // This kill belongs to another enemy, so two deaths in a row leave the mission's count at one.
  Health(2)->TakeDamage(1000, Slot(3), false);
  EXPECT_EQ(Reported(MissionType::Kill), 1.0f);
}

}  // namespace

namespace {

// How strongly a widget is drawn: its alpha times its ancestors'.
float DrawnAlpha(const engine::Widget& w) {
  // Multiplies the alpha of the widgets on this transform and on each parent up to the top. A
  // widget at 1.0 under a parent at 0.5 is drawn at 0.5, and a single 0 anywhere hides it while it
  // stays active.
  float a = 1.0f;
  for (const engine::Transform* t = w.transform; t; t = t->Parent()) {
    for (const engine::Widget* on : t->gameObject->GetComponents<engine::Widget>()) a *= on->alpha;
  }
  return a;
}

TEST_F(GameFlowTest, TouchControlsStepAsideForKeysAndComeBackAtATouch) {
  StartFight();
  UIGamePad* pad = game->playerController->moveJoystick;
  engine::Button* heal = game->ingameUI->btPowerUp[0];
  ASSERT_FLOAT_EQ(DrawnAlpha(*pad), 1.0f);
  Press(SDL_SCANCODE_D);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(DrawnAlpha(*pad), 0.0f) << "a key player sees the arena, not the pad";
  EXPECT_FLOAT_EQ(DrawnAlpha(*heal), 0.0f);
  EXPECT_TRUE(pad->gameObject->ActiveInHierarchy()) << "faded, not gone";

  // A finger on the faded pad brings the controls back and steers at once.
  engine::Widget::Rect r = pad->RootRect();
  engine::Vector2 centre = pad->Root()->RootToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = static_cast<int>(centre.x);
  // The UI's screen coordinates count upwards from the bottom and SDL's mouse coordinates
  // downwards from the top, so y is flipped in the 720-pixel window: 150 becomes 570.
  down.button.y = 720 - static_cast<int>(centre.y);
  input->Inject(down);
  SDL_Event drag{};
  drag.type = SDL_MOUSEMOTION;
  // The drag goes 60 pixels to the right with no change in height. No release is sent, so the pad
  // is still held when its value is read a second later.
  drag.motion.x = down.button.x + 60;
  drag.motion.y = down.button.y;
  input->Inject(drag);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(DrawnAlpha(*pad), 1.0f);
  EXPECT_FLOAT_EQ(DrawnAlpha(*heal), 1.0f);
  EXPECT_GT(pad->Value().x, 0.5f) << "the touch that woke the pad moves it";
  // The pause button never fades: a key player may still want the mouse for it.
  Press(SDL_SCANCODE_D);
  Seconds(1.0f);
  engine::Button* pause = nullptr;
  for (auto* b : game->ingameUI->panelInplay->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject->name == "Pause") pause = b;
  }
  ASSERT_NE(pause, nullptr);
  EXPECT_FLOAT_EQ(DrawnAlpha(*pause), 1.0f);
}

TEST_F(DirectorLinkTest, OnlyThePlayersPickupsCountOneEach) {
  StartFight();
  // With an owner and true as the fourth argument, the weapon goes straight into that stickman's
  // hand instead of lying in the arena, so it counts as a pickup.
  game->pickups->SpawnWeapon(3, Slot(1), {0, 5, 0}, true, 0);
  EXPECT_EQ(Reported(MissionType::PickUpWeapon), 0.0f) << "an enemy's pickup counts nothing";
  game->pickups->SpawnWeapon(3, Slot(0), {0, 5, 0}, true, 0);
  game->pickups->SpawnWeapon(4, Slot(0), {0, 5, 0}, true, 0);
  EXPECT_EQ(Reported(MissionType::PickUpWeapon), 2.0f) << "a weapon swapped for another counts again";
  Slot(0)->GetComponent<CharacterFighting>()->DropWeapon();
  EXPECT_EQ(Reported(MissionType::PickUpWeapon), 2.0f) << "a drop counts nothing";
}

// However strong the level has made the enemies (2 million health at level 1000), a fall into
// the void kills at once instead of leaving them alive below the arena.
TEST_F(GameFlowTest, AKillZoneKillsTheStrongestEnemiesAtOnce) {
  game->Session().SetLevel(StartLevel::kMax);
  StartFight();
  // Confirms that the enemy is as strong as the test needs. With health this high, an ordinary
  // fixed amount of damage would leave it alive.
  ASSERT_GT(Health(1)->maxHealth, 1e6f);
  engine::GameObject* bottom = nullptr;
  for (auto* box : game->PlayingMap()->GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->gameObject->tag == "KillOnTouch" && box->gameObject->name == "Bottom") bottom = box->gameObject;
  }
  ASSERT_NE(bottom, nullptr);
  // The upper edge of the zone is its centre plus half the box's height: a centre at -6 and a
  // height of 2 would give -5. The stickman is then placed 0.2 below that edge, inside the zone.
  const float top = bottom->transform.Position().y + bottom->GetComponent<engine::BoxCollider>()->size.y * 0.5f;
  Slot(1)->GetComponent<RagdollPose>()->StandAt({0.0f, top - 0.2f, bottom->transform.Position().z});
  Seconds(0.25f);
  EXPECT_FALSE(Slot(1)->isAlive);
}

// The offer and the results say what killed the player, in the language chosen: the killer's slot
// and the weapon in its hand, the void, or the void after a blow (credited to whoever struck).
TEST_F(GameFlowTest, TheOfferAndTheResultsNameWhatKilledThePlayer) {
  enum class How { Shot, LastRound, Void, BlowThenVoid };
  struct Case {
    int language;
    How how;
    const char* words;
  };
  // The enemy's number is one higher than its slot: Slot(2) reads as "Enemy 3" and Slot(1) as
  // "Enemy 2". Language 0 gives the English words, 1 the French and 2 the Spanish.
  const Case cases[] = {
      {0, How::Shot, "Killed by Enemy 3 — Shotgun"},
      {1, How::Shot, "Tué par Ennemi 3 — Fusil à pompe"},
      {0, How::LastRound, "Killed by Enemy 3 — Shotgun"},
      {0, How::Void, "Killed by the void"},
      {2, How::Void, "Eliminado por el vacío"},
      {0, How::BlowThenVoid, "Killed by Enemy 2 — the void"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    PersistenData::SetLanguage(c.language);
    StartFight();
    CharacterPart* chest = Slot(0)->GetComponentsInChildren<CharacterPart>().front();
    if (c.how == How::Shot || c.how == How::LastRound) {
      game->pickups->SpawnWeapon(3, Slot(2), {0, 5, 0}, true, 0);  // the shotgun
      // The last round leaves the hand empty before it lands.
      if (c.how == How::LastRound) Slot(2)->GetComponent<CharacterFighting>()->DropWeapon();
      // The way a bullet of its gun lands.
      chest->TakeDamage(5000, Slot(2), engine::Vector3::Zero(), DamageKind::Bullet);
    } else {
      // One point of damage doesn't kill but records who struck last. The fall that follows is
      // then credited to that enemy, where a fall without a blow names the void alone.
      if (c.how == How::BlowThenVoid) chest->TakeDamage(1, Slot(1), engine::Vector3::Zero(), DamageKind::Punch);
      Slot(0)->GetComponent<RagdollPose>()->StandAt({0, -5.5f, Spawn(0).z});
    }
    Seconds(1.6f);  // into the kill zone, and the offer's half second
    ASSERT_FALSE(Slot(0)->isAlive);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(game->watchToContinue->lbCause->text, c.words);
    EXPECT_TRUE(game->watchToContinue->lbCause->gameObject->ActiveInHierarchy());
    // Declining the offer ends the level as a loss. The results must then repeat the same words
    // the offer showed.
    game->watchToContinue->NoThanks();
    Seconds(3.0f);
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(game->ingameUI->lbDeathCause->text, c.words);
    EXPECT_TRUE(game->ingameUI->lbDeathCause->gameObject->ActiveInHierarchy());
    game->ingameUI->ToMenu();
    Seconds(0.5f);
  }
  // The language is a stored setting that outlasts a match, so it goes back to English for
  // whatever runs next.
  PersistenData::SetLanguage(0);
}

// A won level's results name no death, even after a death in it that a revival answered.
TEST_F(GameFlowTest, AWonLevelsResultsNameNoDeath) {
  StartFight();
  ShowOffer();
  game->watchToContinue->WatchAdsToRevive();
  ads.Finish(true);
  Frames(1);
  ASSERT_TRUE(Slot(0)->isAlive);
  KillEnemies(Slot(0));
  Seconds(3.0f);
  ASSERT_TRUE(ResultsShown());
  EXPECT_EQ(game->ingameUI->lbWinOrLose->text, "You Win");
  // The offer earlier in this level had a death to name, so an empty text shows that the cause was
  // not carried over into the win.
  EXPECT_EQ(game->ingameUI->lbDeathCause->text, "");
}

}  // namespace
