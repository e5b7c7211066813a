/*
 * Loads the shipped mission and daily-reward tables and checks the amounts they pay, then checks
 * that damaged copies are refused with a precise error. A damaged copy starts as the shipped JSON,
 * is edited in memory and written under a scratch directory laid out like the content root, so the
 * same Load call reads both. The edits address missions by index, so they depend on the order of
 * the entries in the shipped files as well as on their values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/ContentError.h"
#include "progression/DailyRewardTable.h"
#include "progression/MissionTable.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = TUMBRA_CONTENT_DIR;

// The missions and daily-reward tables: the shipped ones as the game pays them, broken ones named.
class ProgressionTablesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The path stays empty in the tests that make no copy, and those have nothing to delete.
    if (!scratch.empty()) fs::remove_all(scratch);
  }

  // Returns the scratch root rather than its catalogue folder, because Load takes a content root.
  // The edited file is the single file in the copy, so a loader that began to read a second one
  // would fail here.
  fs::path BrokenCopy(const std::string& file, const std::function<void(json&)>& edit) {
    // The process id keeps test processes running side by side out of each other's files. Within
    // one process the path repeats, so the previous case's copy is cleared first.
    scratch = fs::temp_directory_path() / ("tumbra-tables-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "catalogue");
    std::ifstream in(kContent / "catalogue" / file);
    json j = json::parse(in);
    edit(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it.
    std::ofstream(scratch / "catalogue" / file) << j.dump(2);
    return scratch;
  }

  fs::path scratch;
};

TEST_F(ProgressionTablesTest, ShippedMissionsPayWithinTheirRanges) {
  MissionTable t = MissionTable::Load(kContent);
  EXPECT_GE(t.slots, 1);
  EXPECT_LE(t.slots, 7);
  // A reward is the target times rewardPerUnit, so the two ends fix the rate: Kill pays 900 for 18
  // and 1450 for 29, which is 50 per enemy at both.
  struct Row {
    MissionType type;
    int firstTarget, lastTarget, targetCount;
    int lowReward, highReward;
    const char* description;
  };
  const Row rows[] = {
      {MissionType::Kill, 18, 29, 12, 900, 1450, "Kill {0} enemies"},
      {MissionType::Shoot, 400, 600, 3, 600, 900, "Shoot {0} bullets"},
      {MissionType::Win, 5, 11, 7, 750, 1650, "Completed {0} levels"},
      {MissionType::DealDamage, 6000, 9000, 4, 720, 1080, "Deal {0} damage"},
      {MissionType::Run, 1800, 2900, 12, 900, 1450, "Move {0} units"},
      {MissionType::PickUpWeapon, 15, 30, 16, 450, 900, "Pickup {0} weapons"},
      {MissionType::Headshot, 30, 59, 30, 750, 1475, "Perform {0} headshots"},
  };
  for (const Row& r : rows) {
    const MissionTable::Kind& k = t.Of(r.type);
    SCOPED_TRACE(r.description);
    EXPECT_EQ(k.description, r.description);
    // Stops the test on a wrong count, since front() and back() on an empty list are undefined.
    ASSERT_EQ(static_cast<int>(k.targets.size()), r.targetCount);
    EXPECT_EQ(k.targets.front(), r.firstTarget);
    EXPECT_EQ(k.targets.back(), r.lastTarget);
    EXPECT_TRUE(std::is_sorted(k.targets.begin(), k.targets.end()));
    // Rounding absorbs rates that binary floating point cannot hold exactly, such as the 0.12 per
    // point of damage that turns 6000 into 720.
    EXPECT_EQ(std::lround(r.firstTarget * static_cast<double>(k.rewardPerUnit)), r.lowReward);
    EXPECT_EQ(std::lround(r.lastTarget * static_cast<double>(k.rewardPerUnit)), r.highReward);
  }
}

TEST_F(ProgressionTablesTest, ShippedDailyRewardsGrowOverTheCycle) {
  DailyRewardTable t = DailyRewardTable::Load(kContent);
  ASSERT_GE(t.rewards.size(), 2u);
  // Equal neighbours pass as sorted. Together with a first reward above 0 this means that no day
  // of the cycle pays nothing.
  EXPECT_TRUE(std::is_sorted(t.rewards.begin(), t.rewards.end()));
  EXPECT_GT(t.rewards.front(), 0);
}

TEST_F(ProgressionTablesTest, BrokenTablesNameTheFileAndTheField) {
  // The field must match the error's field exactly, while the reason need only occur somewhere in
  // the message, so the wording around it may change.
  struct Case {
    const char* what;
    std::string file;
    std::function<void(json&)> edit;
    std::string field;
    std::string reason;
  };
  // Targets come in two forms, and the edits rely on which mission uses which: entry 0 is a
  // from/to/step range starting at 18, entry 1 a plain list. Reordering the shipped missions
  // breaks these cases even when the loader is right.
  const std::vector<Case> cases = {
      {"more slots than kinds", "missions.json", [](json& j) { j["slots"] = 8; }, "slots", "from 1 to 7"},
      {"no slots", "missions.json", [](json& j) { j["slots"] = 0; }, "slots", "from 1 to 7"},
      {"a kind twice", "missions.json", [](json& j) { j["missions"][3]["type"] = "Kill"; }, "missions[3].type",
       "twice"},
      {"a kind missing", "missions.json", [](json& j) { j["missions"].erase(4); }, "missions", "Run"},
      {"unknown kind", "missions.json", [](json& j) { j["missions"][0]["type"] = "Dance"; }, "missions[0].type",
       "one of"},
      {"description without target", "missions.json",
       [](json& j) { j["missions"][1]["description"] = "Shoot bullets"; }, "missions[1].description", "{0}"},
      {"no targets", "missions.json", [](json& j) { j["missions"][1]["targets"] = json::array(); },
       "missions[1].targets", "at least one"},
      {"target of 0", "missions.json", [](json& j) { j["missions"][1]["targets"][0] = 0; }, "missions[1].targets[0]",
       "from 1"},
      {"range backwards", "missions.json", [](json& j) { j["missions"][0]["targets"]["to"] = 3; },
       "missions[0].targets.to", "from 18"},
      {"range without step", "missions.json", [](json& j) { j["missions"][0]["targets"].erase("step"); },
       "missions[0].targets.step", "missing"},
      {"a range that fills the memory", "missions.json",
       [](json& j) { j["missions"][0]["targets"] = {{"from", 1}, {"to", 1000000000}, {"step", 1}}; },
       "missions[0].targets", "more than"},
      {"targets as text", "missions.json", [](json& j) { j["missions"][2]["targets"] = "many"; },
       "missions[2].targets", "list of targets"},
      {"free mission", "missions.json", [](json& j) { j["missions"][5]["rewardPerUnit"] = 0; },
       "missions[5].rewardPerUnit", "greater than 0"},
      {"a fortune per mission", "missions.json", [](json& j) { j["missions"][5]["rewardPerUnit"] = 1e8; },
       "missions[5].rewardPerUnit", "pays more than"},
      {"no day", "dailyrewards.json", [](json& j) { j["rewards"] = json::array(); }, "rewards", "at least one"},
      {"a day of nothing", "dailyrewards.json", [](json& j) { j["rewards"][2] = 0; }, "rewards[2]", "from 1"},
      {"a day of half a coin", "dailyrewards.json", [](json& j) { j["rewards"][0] = 2.5; }, "rewards[0]",
       "whole number"},
      {"no list", "dailyrewards.json", [](json& j) { j.erase("rewards"); }, "rewards", "missing"},
  };
  for (const Case& k : cases) {
    fs::path dir = BrokenCopy(k.file, k.edit);
    // Caught by hand rather than with a throw assertion, because the error's contents are what is
    // being tested. An exception of another type leaves the loop and fails the whole test.
    try {
      if (k.file == "missions.json") {
        MissionTable::Load(dir);
      } else {
        DailyRewardTable::Load(dir);
      }
      // Reached when Load returns normally. It records the failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << k.what << ": loaded";
    } catch (const engine::ContentError& e) {
      // Compares the bare file name, as the directory part differs from run to run.
      EXPECT_EQ(fs::path(e.File()).filename(), k.file) << k.what;
      EXPECT_EQ(e.Field(), k.field) << k.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(k.reason), std::string::npos) << k.what << ": " << e.what();
    }
  }
}

}  // namespace
