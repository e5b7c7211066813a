// What the results of a level pay, and the bonus a watched ad adds, on the shipped tuning.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Random.h"
#include "progression/Catalogue.h"
#include "progression/LevelReward.h"
#include "progression/PersistenData.h"
#include "support/SceneFixture.h"

namespace {

using Payout = LevelReward::Payout;
constexpr int kIntMax = std::numeric_limits<int>::max();

// Runs on the shipped catalogue's tuning, so the expected coins below change whenever that tuning
// does. GoogleTest builds a new fixture for each test, so no level paid in one test counts in
// another.
class LevelRewardTest : public testing_support::SceneFixture {
 protected:
  LevelReward reward{Catalogue::Load(TUMBRA_CONTENT_DIR).economy.levelReward};

  // A level fought, ended and shown: its results pay.
  const Payout& EndLevel(int level, bool win, LevelReward::Fight fight) {
    // NewLevel has to come first: it opens the level for payment, and without it PayLevel would
    // add nothing after an earlier level was paid.
    reward.NewLevel();
    const Payout& lines = reward.Reckon(level, win, fight);
    reward.PayLevel();
    return lines;
  }
};

TEST_F(LevelRewardTest, EachLineScalesWithTheLevelAndALossHalvesTheFightAndPaysNoLevelCoins) {
  struct Row {
    const char* name;
    int level;
    bool win;
    LevelReward::Fight fight;
    Payout lines;
  };
  // Level coins come to 25 * (level + 1); the other lines grow by 1.01 per level. At level 100
  // that is about 2.705, so 2 kills at 100 coins pay 541, and a loss halves this to 270. At level
  // 9000 the growth is about 8e38, more than a float holds, yet a line with nothing done must
  // still be 0.
  const Row rows[] = {
      {"a loss at level 0", 0, false, {2, 137, 1}, {0, 100, 34, 10}},
      {"a win at level 0 with nothing done", 0, true, {0, 0, 0}, {25, 0, 0, 0}},
      {"a win at level 1", 1, true, {1, 10, 1}, {50, 101, 5, 20}},
      {"a loss at level 1: 2.525 damage coins pay 3", 1, false, {1, 10, 1}, {0, 50, 3, 10}},
      {"a win at level 9", 9, true, {3, 0, 0}, {250, 328, 0, 0}},
      {"2.5 damage coins pay the even 2", 0, true, {0, 5, 0}, {25, 0, 2, 0}},
      {"3.5 damage coins pay the even 4", 0, true, {0, 7, 0}, {25, 0, 4, 0}},
      {"a win at level 100", 100, true, {2, 250.5f, 3}, {2525, 541, 339, 162}},
      {"a loss at level 100", 100, false, {2, 250.5f, 3}, {0, 270, 169, 81}},
      {"past the growth's range an empty line pays nothing", 9000, true, {0, 0, 0}, {225025, 0, 0, 0}},
      {"past the growth's range a kill pays the most there is", 9000, true, {1, 0, 0}, {225025, kIntMax, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(reward.Compute(r.level, r.win, r.fight), r.lines);
  }
  // Adding 225025 to the largest int would overflow, so Total has to clamp.
  EXPECT_EQ((Payout{225025, kIntMax, 0, 0}.Total()), kIntMax) << "the total stops at the largest int";
}

TEST_F(LevelRewardTest, TheResultsPayTheirTotalOnceWhateverHowOftenTheyAreShown) {
  PersistenData::SetCoin(1000);
  // Pays 0 + 100 + 34 + 10 = 144.
  EndLevel(0, false, {2, 137, 1});
  EXPECT_EQ(reward.currentCoinEarned, 144);
  EXPECT_EQ(PersistenData::Coin(), 1144);
  // Reckoning again without NewLevel leaves the level paid, so the second PayLevel adds nothing.
  reward.Reckon(0, false, {2, 137, 1});
  reward.PayLevel();
  EXPECT_EQ(PersistenData::Coin(), 1144) << "shown again, paid once";
  EndLevel(9, true, {3, 0, 0});
  EXPECT_EQ(PersistenData::Coin(), 1144 + 578) << "the next level pays again";
}

TEST_F(LevelRewardTest, TheBonusMultiplierIsDrawnFromFourToTenBothIncluded) {
  std::set<int> drawn;
  // With seven possible values, 400 draws leave almost no chance of missing one, so the set shows
  // both ends and nothing outside them.
  for (int i = 0; i < 400; ++i) {
    EndLevel(0, true, {1, 0, 0});
    drawn.insert(reward.currentMultiplier);
    EXPECT_EQ(reward.BonusCoins(), reward.currentCoinEarned * reward.currentMultiplier);
  }
  EXPECT_EQ(drawn, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(LevelRewardTest, TheAdBonusPaysOnceForALevelThatEarnedSomethingAndIsNeverOfferedForNothing) {
  struct Row {
    const char* name;
    int level;
    bool win;
    LevelReward::Fight fight;
    bool offered;
  };
  // What counts is the rounded total: 0.4 damage on a loss is 0.1 coins and rounds to 0, while one
  // kill pays 50 and a bare win 25.
  const Row rows[] = {
      {"a lost level that earned nothing", 0, false, {0, 0, 0}, false},
      {"a lost level with 0.4 damage (0.1 coins)", 0, false, {0, 0.4f, 0}, false},
      {"a lost level with one kill", 0, false, {1, 0, 0}, true},
      {"a won level with nothing done", 0, true, {0, 0, 0}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PersistenData::SetCoin(100);
    reward.NewLevel();
    EXPECT_FALSE(reward.OffersBonus()) << "nothing to multiply before the results";
    EXPECT_FALSE(reward.PayBonus());
    reward.Reckon(r.level, r.win, r.fight);
    reward.PayLevel();
    // Taken after the level's own pay, so the checks below see the bonus alone.
    int afterResults = PersistenData::Coin();
    EXPECT_EQ(reward.OffersBonus(), r.offered);
    EXPECT_EQ(reward.PayBonus(), r.offered);
    int bonus = r.offered ? reward.currentCoinEarned * reward.currentMultiplier : 0;
    EXPECT_EQ(PersistenData::Coin(), afterResults + bonus);
    EXPECT_FALSE(reward.OffersBonus()) << "paid or never offered";
    EXPECT_FALSE(reward.PayBonus()) << "a second ad pays nothing";
    EXPECT_EQ(PersistenData::Coin(), afterResults + bonus);
  }
}

// Every number comes from the tuning handed in.
TEST_F(LevelRewardTest, TheRulesFollowTheTuningGiven) {
  LevelReward::Tuning t;
  t.levelGrowth = 2;
  t.levelCoins = 10;
  t.killCoins = 3;
  t.damageCoins = 1;
  t.headShotCoins = 5;
  t.lossShare = 0.25f;
  // Equal bounds leave the draw one outcome, so the bonus can be checked exactly.
  t.minMultiplier = 2;
  t.maxMultiplier = 2;
  LevelReward r(t);
  // Growth at level 3 is 2^3 = 8: 10 * 4 = 40, 3 * 8 = 24, 2 * 8 = 16 and 5 * 8 = 40.
  EXPECT_EQ(r.Compute(3, true, {1, 2, 1}), (Payout{40, 24, 16, 40}));
  EXPECT_EQ(r.Compute(3, false, {1, 2, 1}), (Payout{0, 6, 4, 10}));
  r.NewLevel();
  r.Reckon(3, true, {1, 2, 1});
  r.PayLevel();
  EXPECT_EQ(r.currentMultiplier, 2);
  // The win totals 120, doubled by the multiplier.
  EXPECT_EQ(r.BonusCoins(), 240);
}

}  // namespace
