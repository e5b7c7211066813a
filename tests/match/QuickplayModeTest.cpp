/*
 * Checks the quickplay rules without running a match: how targets and enemy health grow with the
 * level, how points complete a level, and which arena comes next. Each test builds a mode from a
 * pool of arenas and a tuning, then drives it by hand through levels, enemy deaths and map
 * changes. The mode keeps its level and last played group in the preferences, so some tests read
 * or write those keys directly. A session is reset before points are counted or arenas drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/platform/ContentNode.h"
#include "engine/platform/Prefs.h"
#include "match/Map.h"
#include "match/QuickplayMode.h"
#include "startup/GameStartup.h"
#include "support/SceneFixture.h"

namespace {

// The arenas are real scene objects, so the plain pointers in a pool stay good while the scene
// keeps them.
class QuickplayModeTest : public testing_support::SceneFixture {
 protected:
  // Arenas as (id, backgroundID); their group is the background.
  std::vector<const Map*> Pool(const std::vector<std::pair<int, int>>& arenas) {
    std::vector<const Map*> pool;
    for (auto [id, bg] : arenas) {
      Map* m = scene->CreateObject("Arena")->AddComponent<Map>();
      m->id = id;
      m->backgroundID = bg;
      pool.push_back(m);
    }
    return pool;
  }
  // Throws for an id that is not in the table, so an arena from outside the pool fails the test.
  int GroupOf(int mapId) const { return groupOf.at(mapId); }
  // The balance the game ships with.
  const QuickplayMode::Tuning shipped =
      GameStartup::ReadTuning(engine::ContentNode::Load(TUMBRA_CONTENT_DIR "/match.json")).quickplay;
  // Has to agree with sevenArenas below: the same pairs, kept as a map for looking up the group of
  // a drawn arena.
  std::map<int, int> groupOf{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
  std::vector<std::pair<int, int>> sevenArenas{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
};

TEST_F(QuickplayModeTest, TargetsAndEnemyHealthComeOutAsPrinted) {
  QuickplayMode q(Pool(sevenArenas), shipped);
  struct Row {
    int level;
    float target, health;
  };
  // Targets grow by 5 percent a level and enemy health by 1 percent, both from 100: level 23 gives
  // 100 × 1.05^23 = 307.15 and 100 × 1.01^23 = 125.72.
  for (Row r : {Row{0, 100, 100}, Row{1, 105, 101}, Row{10, 162.89f, 110.46f}, Row{22, 292.53f, 124.47f},
                Row{23, 307.15f, 125.72f}}) {
    q.SetLevel(r.level);
    EXPECT_NEAR(q.GetLevelTarget(), r.target, 0.005f) << "level " << r.level;
    EXPECT_NEAR(q.GetLevelEnemyHealth(), r.health, 0.005f) << "level " << r.level;
  }
  EXPECT_EQ(engine::Prefs::GetInt("QuickPlayLevel", -1), 23) << "the level is stored at once";
}

// Every number of the formulas comes from the tuning handed in, none from the shipped balance.
TEST_F(QuickplayModeTest, FormulasAndRewardsFollowTheTuningGiven) {
  QuickplayMode::Tuning t;
  t.startPoint = 10;
  t.targetGrowth = 2;
  t.killReward = 7;
  t.assistReward = 3;
  t.enemyBaseHP = 40;
  t.enemyHealthGrowth = 1.5f;
  t.playerBaseHP = 90;
  QuickplayMode q(Pool(sevenArenas), t);
  // With this tuning the target is 10 × 2^3 = 80 and the health 40 × 1.5^3 = 135. One kill and one
  // assist make 7 + 3 = 10 points.
  q.SetLevel(3);
  EXPECT_FLOAT_EQ(q.GetLevelTarget(), 80);
  EXPECT_FLOAT_EQ(q.GetLevelEnemyHealth(), 135);
  EXPECT_FLOAT_EQ(q.GetPlayerBaseHealth(), 90);
  q.ResetSessionData();
  q.EnemyDie(true);
  q.EnemyDie(false);
  EXPECT_FLOAT_EQ(q.CurrentLevelPoint(), 10) << "one kill and one assist";
}

// A stored level at the end of the range is played, and its target stays finite: reachable.
TEST_F(QuickplayModeTest, HugeLevelsKeepFiniteTargetsAndNeverWrap) {
  QuickplayMode q(Pool(sevenArenas), shipped);
  // At level 1724 the plain formula gives about 3.39e38, just under the largest float; the next
  // level would pass it. The last value is the largest int, where adding one would overflow.
  for (int level : {1724, 5000, 2147483647}) {
    SCOPED_TRACE(level);
    // Written straight to the preferences, as a stored game would hold it, so the limit has to
    // apply when the level is read.
    engine::Prefs::SetInt("QuickPlayLevel", level);
    EXPECT_LT(q.Level(), 2147483647) << "the next level is a number too";
    EXPECT_TRUE(std::isfinite(q.GetLevelTarget()));
    EXPECT_TRUE(std::isfinite(q.GetLevelEnemyHealth()));
  }
}

TEST_F(QuickplayModeTest, PointsRaiseTheEventAndCompleteAtExactlyTheTarget) {
  QuickplayMode q(Pool(sevenArenas), shipped);
  std::vector<std::pair<float, float>> seen;
  q.OnLevelPointChange.Subscribe([&](float c, float t) { seen.emplace_back(c, t); });
  q.ResetSessionData();
  EXPECT_TRUE(seen.empty()) << "a new match resets points without raising the event";
  q.EnemyDie(false);
  EXPECT_FALSE(q.IsCompleted());
  q.EnemyDie(false);
  EXPECT_TRUE(q.IsCompleted()) << "100 of 100 completes level 0";
  q.EnemyDie(true);
  // An assist gives 50 and a kill 100. Points are not capped at the target: the last kill brings
  // 200 of 100.
  EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{50, 100}, {100, 100}, {200, 100}}));
  q.SetLevel(23);
  q.ResetSessionData();
  for (int i = 0; i < 3; ++i) q.EnemyDie(true);
  EXPECT_FALSE(q.IsCompleted()) << "one wave of three kills cannot finish level 23";
}

TEST_F(QuickplayModeTest, GroupsRotateWithoutRepeatsAndANewMatchAvoidsTheLastGroup) {
  QuickplayMode q(Pool(sevenArenas), shipped);
  EXPECT_EQ(q.playingGroup, (std::vector<int>{0, 1, 2, 3}));
  // The draws are random, so many matches are played to give a forbidden repeat the chance to show
  // up.
  for (int match = 0; match < 200; ++match) {
    // Read before the reset, because starting the match may store a new group.
    int lastGroup = engine::Prefs::GetInt("LastPlayedGroup", -1);
    q.ResetSessionData();
    int group = GroupOf(q.currentMapID);
    EXPECT_NE(group, lastGroup) << "match " << match;
    // Nine changes go round the four groups more than twice, so the seam between two rounds is
    // checked for repeats as well.
    for (int wave = 0; wave < 9; ++wave) {
      q.NextMap();
      int next = GroupOf(q.currentMapID);
      EXPECT_NE(next, group) << "match " << match << " wave " << wave;
      group = next;
    }
    EXPECT_EQ(engine::Prefs::GetInt("LastPlayedGroup", -1), group);
  }
}

TEST_F(QuickplayModeTest, SingleGroupIsPlayedEveryWaveAndItsArenasAreDrawnAfresh) {
  // With one group there is nothing to alternate with, so the rule against repeats has to give
  // way. The 30 matches of six arenas make 180 draws, ample for all three to appear.
  QuickplayMode q(Pool({{7, 4}, {8, 4}, {9, 4}}), shipped);
  std::map<int, int> drawn;
  for (int match = 0; match < 30; ++match) {
    q.ResetSessionData();
    ++drawn[q.currentMapID];
    for (int wave = 0; wave < 5; ++wave) {
      q.NextMap();
      ++drawn[q.currentMapID];
    }
    EXPECT_EQ(engine::Prefs::GetInt("LastPlayedGroup", -1), 4);
  }
  EXPECT_EQ(drawn.size(), 3u) << "every arena of the group comes up";
}

}  // namespace
