// The versus content as shipped, and what a broken versus.json or versus bindings do: one error
// naming the file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "versus/VersusBindings.h"
#include "versus/VersusTuning.h"

namespace {

namespace fs = std::filesystem;

// One way to break a shipped file: what to change in its JSON, the path of the field the error
// must name, and a piece of the message, or an empty string where the wording does not matter.
struct Case {
  std::function<void(nlohmann::json&)> spoil;
  const char* field;
  const char* reason;
};

// Each case spoils a copy of the shipped file; `load` reads it.
void ExpectEachNamed(const char* shipped, const std::vector<Case>& cases, const std::function<void(const std::string&)>& load) {
  // The process id keeps parallel test processes from overwriting each other's file; the cases
  // within one run reuse it in turn.
  fs::path file = fs::temp_directory_path() / ("tumbra-versus-" + std::to_string(getpid()) + ".json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Read afresh for each case, so one case's damage does not carry over into the next.
    std::ifstream in(std::string(TUMBRA_CONTENT_DIR) + "/" + shipped);
    nlohmann::json j = nlohmann::json::parse(in);
    c.spoil(j);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << j.dump(2);
    try {
      load(file.string());
      // Reached only if the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_EQ(e.Field(), c.field);
      // Searching for an empty reason finds it at position 0, so such a case checks the file and
      // field alone.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  fs::remove(file);
}

TEST(VersusContentTest, TheShippedTuningAndBindingsRead) {
  // The round limits are pinned to exact values, so a change to them in the shipped file must be
  // made here too.
  VersusTuning t = VersusTuning::Read(engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/versus.json"));
  EXPECT_EQ(t.roundsToWin, 3);
  EXPECT_EQ(t.minRoundsToWin, 1);
  EXPECT_EQ(t.maxRoundsToWin, 10);
  EXPECT_FLOAT_EQ(t.quietRoundSeconds, 60);
  EXPECT_GE(t.levels.size(), 1u);
  VersusBindings b = VersusBindings::Load(std::string(TUMBRA_CONTENT_DIR) + "/input.json");
  EXPECT_NE(b.leftKeys.find("W"), std::string::npos);
  EXPECT_NE(b.rightKeys.find("Up"), std::string::npos);
}

TEST(VersusContentTest, ABrokenTuningNamesItsField) {
  // The default of 11 rounds lies just past the shipped maximum of 10. Paths use dots for keys and
  // brackets for list positions, as in computer.levels[0].startDelay.
  ExpectEachNamed("versus.json",
                  {
                      {[](nlohmann::json& j) { j.erase("health"); }, "health", ""},
                      {[](nlohmann::json& j) { j["roundsToWin"]["default"] = 11; }, "roundsToWin.default", ""},
                      {[](nlohmann::json& j) { j["timing"]["quietRoundSeconds"] = 0; }, "timing.quietRoundSeconds", ""},
                      {[](nlohmann::json& j) { j["computer"]["levels"] = nlohmann::json::array(); }, "computer.levels",
                       "at least one level"},
                      {[](nlohmann::json& j) { j["computer"]["levels"][0]["startDelay"] = -1; },
                       "computer.levels[0].startDelay", "negative"},
                      {[](nlohmann::json& j) { j["computer"]["default"] = 3; }, "computer.default", ""},
                  },
                  [](const std::string& f) { VersusTuning::Read(engine::ContentNode::Load(f)); });
}

TEST(VersusContentTest, BrokenVersusBindingsNameTheirField) {
  // The nested braces for "dash" build an object whose "keys" is a list holding "E", so the entry
  // is well formed and only its action name is wrong. Likewise "Upp" becomes a one-element list,
  // hence keys[0] in the expected path.
  ExpectEachNamed("input.json",
                  {
                      {[](nlohmann::json& j) { j.erase("versus"); }, "versus", ""},
                      {[](nlohmann::json& j) { j["versus"]["pad"]["buttons"].erase("join"); }, "versus.pad.buttons.join", ""},
                      {[](nlohmann::json& j) { j["versus"]["keyboardLeft"]["buttons"]["dash"] = {{"keys", {"E"}}}; },
                       "versus.keyboardLeft.buttons.dash", "is not one of the versus actions"},
                      {[](nlohmann::json& j) { j["versus"]["keyboardRight"]["buttons"]["jump"]["keys"] = {"Upp"}; },
                       "versus.keyboardRight.buttons.jump.keys[0]", "is not a key SDL knows"},
                  },
                  [](const std::string& f) { VersusBindings::Load(f); });
}

}  // namespace
