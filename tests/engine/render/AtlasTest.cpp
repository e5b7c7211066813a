/*
 * Checks that engine::Atlas finds sprites by name and that a bad index or missing picture raises a
 * ContentError naming what is at fault. The tests write small index files into the fixture's
 * folder and load them beside its atlas.png.
 */
#include <gtest/gtest.h>

#include "support/RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"

namespace {

class AtlasTest : public testing_support::RenderFixture {
 protected:
  // Returns the error text, or an empty string when the load succeeds, which then fails the
  // caller's search for "bad.json".
  std::string LoadError(const std::string& json) {
    std::ofstream(dir / "bad.json") << json;
    try {
      engine::Atlas::Load(dir / "atlas.png", dir / "bad.json");
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(AtlasTest, FindsSpritesByName) {
  const engine::AtlasSprite* green = atlas->Find("green");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->x, 16);
  EXPECT_EQ(green->w, 16);
  EXPECT_EQ(atlas->Find("missing"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("no sprite \"missing\""));
}

// Each bad index names the file and the field at fault.
TEST_F(AtlasTest, BadIndexNamesTheFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // In the first row 60 + 16 = 76 runs past the width of 64.
  const Case cases[] = {
      {R"({"size":[64,16],"sprites":{"a":{"x":60,"y":0,"w":16,"h":16}}})", "sprites.a"},
      {R"({"size":[64,16],"sprites":{"a":{"x":0,"y":0,"w":16}}})", "sprites.a.h"},
      {R"({"size":[32,16],"sprites":{}})", "size"},
      {R"({"sprites":{}})", "size"},
      {R"({"size":[64,16],"sprites":[]})", "sprites"},
  };
  for (const Case& c : cases) {
    std::string message = LoadError(c.json);
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
  }
}

TEST_F(AtlasTest, MissingPictureNamesTheFile) {
  // The index is a good one, so the picture is the only cause of the error.
  std::ofstream(dir / "ok.json") << R"({"size":[64,16],"sprites":{}})";
  try {
    engine::Atlas::Load(dir / "nope.png", dir / "ok.json");
    FAIL() << "loaded a missing picture";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("nope.png"), std::string::npos) << e.what();
  }
}

}  // namespace
