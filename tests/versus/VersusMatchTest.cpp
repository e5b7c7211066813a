// Versus matches played headless through the director: rounds, draws, the end of a match, and
// what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AIController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "progression/PrefKeys.h"
#include "ui/MenuUI.h"
#include "versus/VersusFixture.h"

namespace {

using Phase = VersusDirector::Phase;

// Each test starts a match through `versus`, steps it from phase to phase with the fixture's
// helpers, and then reads the score, the HUD and the fighters.
class VersusMatchTest : public testing_support::VersusFixture {};

TEST_F(VersusMatchTest, TheLastStandingWinsEachRoundUntilTheMatchIsWon) {
  std::vector<int> roundWinners, matchWinners;
  // Both listeners are attached before Begin, so the lists hold every winner from the first round
  // on.
  versus->OnRoundEnded.Subscribe([&](int w) { roundWinners.push_back(w); });
  versus->OnMatchEnded.Subscribe([&](int w) { matchWinners.push_back(w); });
  // Three players, no computers, and two round wins to take the match.
  ASSERT_TRUE(versus->Begin(MakeSetup(3, 0, 2)));
  EXPECT_TRUE(versus->hud->Panel->ActiveSelf());
  EXPECT_FALSE(game->menuUI->Panel->ActiveSelf());
  EXPECT_FALSE(game->ingameUI->Panel->ActiveSelf()) << "no quick-play HUD: no coins, power-ups or revival";
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(RunUntilPhase(Phase::Fight)) << "round " << round;
    EXPECT_EQ(versus->Round(), round);
    EXPECT_EQ(versus->Alive(), 3) << "everyone comes back for the round";
    Kill(1, 0);
    Kill(2, 0);
    // Slot 0's first win is one short of the two needed, so round 1 ends in the banner; its second
    // win goes to the results.
    ASSERT_TRUE(RunUntilPhase(round == 2 ? Phase::Results : Phase::Banner));
    EXPECT_EQ(versus->Score().RoundWins(0), round);
  }
  EXPECT_EQ(roundWinners, (std::vector<int>{0, 0}));
  EXPECT_EQ(matchWinners, (std::vector<int>{0}));
  // Two kills credited to slot 0 in each of two rounds.
  EXPECT_EQ(versus->Score().Kills(0), 4);
  EXPECT_TRUE(versus->hud->panelResults->ActiveInHierarchy());
  EXPECT_NE(versus->hud->lbWinner->text.find("P1"), std::string::npos);
  // A death after the match is over changes nothing.
  Kill(0);
  // Gives the director time to react to the late death, so a second match end or an extra round
  // would show up below.
  Frames(30);
  EXPECT_EQ(matchWinners.size(), 1u);
  EXPECT_EQ(versus->Score().Rounds(), 2);
}

TEST_F(VersusMatchTest, TheLastTwoDyingTogetherDrawTheRound) {
  ASSERT_TRUE(versus->Begin(MakeSetup(2, 1, 1)));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // Slot 2 goes first, which leaves slots 0 and 1 as the last two.
  Kill(2);
  Frames(1);
  Kill(0);
  Frames(5);  // within the window the two deaths count as one
  Kill(1);
  ASSERT_TRUE(RunUntilPhase(Phase::Banner));
  EXPECT_EQ(versus->Score().Draws(), 1);
  // One win would decide this match, so it can only still be open if neither of the two was given
  // the round.
  EXPECT_FALSE(versus->Score().Over());
  EXPECT_NE(versus->hud->lbBanner->text.find("Draw"), std::string::npos);
  // A draw is no round won: the match goes on.
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  EXPECT_EQ(versus->Round(), 2);
}

TEST_F(VersusMatchTest, AMinuteWithoutADeathIsADraw) {
  ASSERT_TRUE(versus->Begin(MakeSetup(2, 0, 1)));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // With damage off no stray hit can end the round, which leaves the quiet time as the cause of
  // the draw.
  for (int s = 0; s < 2; ++s) Fighter(s)->GetComponent<CharacterHealth>()->CanTakeDamage = false;
  // Stops one second short of the limit to show that the round still runs; the small cap on the
  // next wait keeps the draw from coming much later.
  Seconds(versus->tuning.quietRoundSeconds - 1);
  EXPECT_EQ(versus->CurrentPhase(), Phase::Fight);
  ASSERT_TRUE(RunUntilPhase(Phase::Banner, 2));
  EXPECT_EQ(versus->Score().Draws(), 1);
  // The draw comes from the clock alone, so both fighters are still standing.
  EXPECT_EQ(versus->Alive(), 2);
}

TEST_F(VersusMatchTest, APausedMatchStandsStillAndSaysWhoPaused) {
  ASSERT_TRUE(versus->Begin(MakeSetup(2, 0, 1)));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // Slots count from 0 and the labels from 1, so slot 1 is shown as P2.
  versus->Pause(1);
  EXPECT_TRUE(versus->hud->panelPause->ActiveInHierarchy());
  EXPECT_EQ(versus->hud->lbPausedBy->text, "Paused by P2");
  for (int s = 0; s < 2; ++s) Fighter(s)->GetComponent<CharacterHealth>()->CanTakeDamage = false;
  // Five seconds past the quiet limit: had the clock run on, the round would already be a draw.
  Seconds(versus->tuning.quietRoundSeconds + 5);
  EXPECT_EQ(versus->CurrentPhase(), Phase::Fight) << "no quiet time passes under the pause";
  versus->Resume();
  EXPECT_FALSE(versus->hud->panelPause->ActiveInHierarchy());
}

TEST_F(VersusMatchTest, RematchKeepsThePlayersAndMenuLeavesNothingBehind) {
  VersusDirector::Setup setup = MakeSetup(1, 3, 1);
  // Picks an outfit for slot 0 that can be recognised again after the rematch.
  setup.slots[0]->outfit = 2;
  ASSERT_TRUE(versus->Begin(setup));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // Slot 0 is left standing and needs only one win, so the match goes straight to its results.
  for (int s = 1; s < 4; ++s) Kill(s);
  ASSERT_TRUE(RunUntilPhase(Phase::Results));
  versus->Rematch();
  // The score starts again from nothing while the setup is carried over.
  EXPECT_EQ(versus->Score().Rounds(), 0);
  EXPECT_EQ(versus->CurrentSetup().Count(), 4);
  EXPECT_EQ(versus->CurrentSetup().slots[0]->outfit, 2);
  EXPECT_TRUE(versus->CurrentSetup().slots[3]->computer);
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  EXPECT_EQ(versus->Alive(), 4);
  // Leaves in the middle of a fight with all four alive, so the clean-up has a full set of
  // fighters to remove.
  versus->ToMenu();
  Frames(2);
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
  EXPECT_FALSE(versus->hud->Panel->ActiveSelf());
  EXPECT_FALSE(versus->InMatch());
  // rfind with position 0 matches only at the start of the name, so npos means the name does not
  // begin with "P".
  for (CharacterInformation* c : scene->FindObjectsOfType<CharacterInformation>(true))
    EXPECT_EQ(c->gameObject->name.rfind("P", 0), std::string::npos) << c->gameObject->name << " outlived the match";
}

TEST_F(VersusMatchTest, OutfitsAreLooksOnlyAndComputersFight) {
  VersusDirector::Setup setup = MakeSetup(1, 1, 1);
  setup.slots[0]->outfit = 5;
  ASSERT_TRUE(versus->Begin(setup));
  ASSERT_TRUE(RunUntilPhase(Phase::Countdown));
  Frames(30);
  EXPECT_FALSE(Fighter(1)->GetComponent<AIController>()->IsEnabled()) << "no computer moves in the countdown";
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // Slot 0 wears outfit 5 and slot 1 is the computer, yet both must have zero modifiers and the
  // same tuned health.
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(Fighter(s)->activeOutfit.hpModifier, 0);
    EXPECT_EQ(Fighter(s)->activeOutfit.speedModifier, 0);
    EXPECT_FLOAT_EQ(Fighter(s)->GetComponent<CharacterHealth>()->maxHealth, versus->tuning.health);
  }
  EXPECT_EQ(Fighter(0)->activeOutfit.id, 5);
  EXPECT_FALSE(Fighter(0)->GetComponent<AIController>()->IsEnabled());
  EXPECT_TRUE(Fighter(1)->GetComponent<AIController>()->IsEnabled());
  EXPECT_FLOAT_EQ(Fighter(1)->GetComponent<AIController>()->startDelay,
                  versus->tuning.levels[static_cast<size_t>(versus->CurrentSetup().computerLevel)].startDelay)
      << "a computer's idle time starts with the fight, not the countdown";
  EXPECT_FALSE(versus->Begin(MakeSetup(1, 0, 1))) << "one fighter is no match";
}

// A whole match played by the AI through the players' controls, with computers: quick play's
// stored progress, coins and missions stay as they were.
TEST_F(VersusMatchTest, AVersusMatchLeavesTheStoreAsItWas) {
  const std::vector<std::string> keys = {PrefKeys::UserCoin,      PrefKeys::QuickPlayLevel, PrefKeys::LastPlayedGroup,
                                         PrefKeys::UsingOutfit,   PrefKeys::HealPowerUps,   PrefKeys::MissionDay,
                                         "DailyMissionProgress0", "DailyMissionProgress1",  "DailyMissionProgress2"};
  // Reads each key as text and as a number. The defaults mark a missing key, giving "-/-7.000000",
  // so a key newly created by the match shows up as well as a changed one.
  auto read = [&] {
    std::vector<std::string> v;
    for (const std::string& k : keys) v.push_back(engine::Prefs::GetString(k, "-") + "/" + std::to_string(engine::Prefs::GetFloat(k, -7)));
    return v;
  };
  // Taken before Begin, so that anything written while the match starts is caught too.
  std::vector<std::string> before = read();
  versus->autoplay = true;
  ASSERT_TRUE(versus->Begin(MakeSetup(2, 2, 1)));
  // Nobody is killed by hand here, so the fight has to play itself out and gets a far longer
  // limit.
  ASSERT_TRUE(RunUntilPhase(Phase::Results, 600));
  EXPECT_EQ(read(), before);
}

}  // namespace
