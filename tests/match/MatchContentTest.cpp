#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "startup/GameStartup.h"

namespace {

using nlohmann::json;

json ShippedMatch() { return json::parse(std::ifstream(TUMBRA_CONTENT_DIR "/match.json")); }

// Every field of the director's tuning is required: a missing or wrong one stops start-up with
// the file and the field named, instead of a number the code would make up.
TEST(MatchContentTest, BrokenMatchFileNamesTheFileAndField) {
  struct Row {
    const char* field;
    std::function<void(json&)> breakIt;
  };
  const Row rows[] = {
      {"quickplay.killReward", [](json& j) { j["quickplay"].erase("killReward"); }},
      {"quickplay.playerBaseHP", [](json& j) { j["quickplay"]["playerBaseHP"] = 0; }},
      // Steep enough to overflow a float before the formulas stop growing.
      {"quickplay.targetGrowth", [](json& j) { j["quickplay"]["targetGrowth"] = 1.06; }},
      {"quickplay.enemyHealthGrowth", [](json& j) { j["quickplay"]["enemyHealthGrowth"] = 1.2; }},
      {"timing.wonShown", [](json& j) { j["timing"].erase("wonShown"); }},
      {"timing.missionCheckDelay", [](json& j) { j["timing"].erase("missionCheckDelay"); }},
      {"runMissionSpeed", [](json& j) { j.erase("runMissionSpeed"); }},
      {"menuBackground", [](json& j) { j["menuBackground"] = 6; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    json broken = ShippedMatch();
    row.breakIt(broken);
    try {
      GameStartup::ReadTuning(engine::ContentNode::FromJson(broken, "match.json"));
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.Field(), row.field) << e.what();
      EXPECT_NE(std::string(e.what()).find("match.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
