/*
 * Reads JSON values through ContentNode and checks that bad input ends in a ContentError, whose
 * message names the source and, for a single value, the path of the field. Parse builds nodes from
 * text in memory, while the file test puts real files and a folder at a temporary path. Valid
 * reads stand beside the failing ones to show that good values still pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"

using engine::ContentError;
using engine::ContentNode;

namespace {

// The file name is just a label for error messages; no such file is opened.
ContentNode Parse(const char* text) { return ContentNode::FromJson(nlohmann::json::parse(text), "arena_3.json"); }

// Every failed read names the file and the path of the field, so a broken content file stops
// start-up with a message the author can act on.
TEST(ContentNodeTest, ErrorsNameTheFileAndTheField) {
  ContentNode root = Parse(R"({"blocks": [{"size": [1, 2, 3]}, {"size": [1, "x", 3]}], "id": 1.5})");
  struct Case {
    // Wrapped in a function so that the read, including its [] lookups, runs inside the try below.
    std::function<void()> read;
    const char* message;
  };
  const Case cases[] = {
      {[&] { root["blocks"][1]["size"].Vec3(); }, "arena_3.json: field \"blocks[1].size[1]\": must be a number"},
      {[&] { root["blocks"][0]["center"]; }, "arena_3.json: field \"blocks[0].center\": is missing"},
      {[&] { root["blocks"][2]; }, "arena_3.json: field \"blocks[2]\": is missing"},
      {[&] { root["id"].Int(); }, "arena_3.json: field \"id\": must be a whole number"},
      {[&] { root["blocks"][0]["size"].ColorValue(); }, ""},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      if (*c.message) ADD_FAILURE() << "no error for " << c.message;
    } catch (const ContentError& e) {
      if (*c.message) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
      EXPECT_EQ(e.File(), "arena_3.json");
    }
  }
  EXPECT_EQ(root["blocks"][0]["size"].Vec3(), (engine::Vector3{1, 2, 3}));
  // An absent key yields the fallback here, where looking one up with [] throws.
  EXPECT_EQ(root.Int("missing", 7), 7);
}

TEST(ContentNodeTest, ColoursAsHexOrFloats) {
  ContentNode root = Parse(R"({"a": "#ff000080", "b": [0, 0.5, 1], "c": "#12345"})");
  // The last two hex digits are alpha, 80 being 128; with three floats, as in b, alpha is 1.
  EXPECT_EQ(root["a"].ColorValue(), engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(root["b"].ColorValue(), (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_THROW(root["c"].ColorValue(), ContentError);
}

TEST(ContentNodeTest, UnreadableOrMalformedFileIsNamed) {
  // The process id keeps test runs side by side from using the same path.
  auto path = std::filesystem::temp_directory_path() / ("tumbra-content-" + std::to_string(getpid()) + ".json");
  struct Row {
    const char* text;  // null: the path is a folder
    const char* message;
  };
  const Row rows[] = {
      {"{\"id\": 3,, }", ": is not valid JSON"},
      {"{\"id\": 1e999}", ": is not valid JSON"},  // beyond any number type
      {nullptr, ": is a folder, not a content file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // The path turns from a file into a folder between rows, so what the last row left has to go
    // first.
    std::filesystem::remove_all(path);
    if (row.text) {
      // The temporary stream closes at the end of this statement, so the text is written out
      // before Load reads it.
      std::ofstream(path) << row.text;
    } else {
      std::filesystem::create_directories(path);
    }
    try {
      ContentNode::Load(path.string());
      ADD_FAILURE();
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string() + row.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(path);
  EXPECT_THROW(ContentNode::Load(path.string()), ContentError);
}

// Numbers beyond their type or far beyond any size or force are errors, never truncated.
TEST(ContentNodeTest, NumbersOutOfRangeAreErrors) {
  // Cut to 32 bits, some of these would look valid: 4294967296 becomes 0 and 4294967305 becomes 9,
  // a usable layer.
  ContentNode root = Parse(R"({"id": 4294967296, "price": 1099511627776, "layer": 4294967305, "neg": -3000000000,
                               "force": 3e38, "ok": 2147483647, "f": 12.5})");
  for (const char* key : {"id", "price", "layer", "neg"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(root[key].Int(), ContentError);
  }
  // 3e38 still fits a float, so this checks a limit set below the type's own.
  EXPECT_THROW(root["force"].Float(), ContentError);
  EXPECT_EQ(root["ok"].Int(), 2147483647);
  EXPECT_THROW(root["ok"].Int(0, 31), ContentError);
  EXPECT_FLOAT_EQ(root["f"].Float(), 12.5f);
  EXPECT_THROW(Parse(R"({"s": [1, 0, 2]})")["s"].PositiveVec3(), ContentError);
}

}  // namespace
