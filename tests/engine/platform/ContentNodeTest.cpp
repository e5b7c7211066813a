#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"

using engine::ContentError;
using engine::ContentNode;

namespace {

ContentNode Parse(const char* text) { return ContentNode::FromJson(nlohmann::json::parse(text), "arena_3.json"); }

// Every failed read names the file and the path of the field, so a broken content file stops
// start-up with a message the author can act on.
TEST(ContentNodeTest, ErrorsNameTheFileAndTheField) {
  ContentNode root = Parse(R"({"blocks": [{"size": [1, 2, 3]}, {"size": [1, "x", 3]}], "id": 1.5})");
  struct Case {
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
      if (*c.message) EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.File(), "arena_3.json");
    }
  }
  EXPECT_EQ(root["blocks"][0]["size"].Vec3(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(root.Int("missing", 7), 7);
}

TEST(ContentNodeTest, ColoursAsHexOrFloats) {
  ContentNode root = Parse(R"({"a": "#ff000080", "b": [0, 0.5, 1], "c": "#12345"})");
  EXPECT_EQ(root["a"].ColorValue(), engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(root["b"].ColorValue(), (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_THROW(root["c"].ColorValue(), ContentError);
}

TEST(ContentNodeTest, UnreadableOrMalformedFileIsNamed) {
  auto path = std::filesystem::temp_directory_path() / ("tumbra-content-" + std::to_string(getpid()) + ".json");
  std::ofstream(path) << "{\"id\": 3,, }";
  try {
    ContentNode::Load(path.string());
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string() + ": is not valid JSON"), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
  EXPECT_THROW(ContentNode::Load(path.string()), ContentError);
}

}  // namespace
