/*
 * Checks how JSON content is read through ContentNode: typed values, limits on numbers, and the
 * wording of the ContentError raised when something is wrong. Tests about values parse text in
 * memory, while tests about files write one to the temp folder and call Load on it. An error about
 * a field gives the file, the field path and a reason. Temp names carry the process id, which
 * keeps test processes running side by side off each other's files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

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
  // Each read is wrapped in a lambda so that the indexing, which can itself throw, runs inside the
  // try below. An empty message sets no text to compare.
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
  // The fallback form returns 7 for an absent key, where indexing "center" above threw.
  EXPECT_EQ(root.Int("missing", 7), 7);
}

TEST(ContentNodeTest, ColoursAsHexOrFloats) {
  ContentNode root = Parse(R"({"a": "#ff000080", "b": [0, 0.5, 1], "c": "#12345"})");
  // Two hex digits per channel: ff is 255 and the last pair, 80, is 128 for alpha. A list of three
  // floats gets alpha 1, and five hex digits match no accepted form.
  EXPECT_EQ(root["a"].ColorValue(), engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(root["b"].ColorValue(), (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_THROW(root["c"].ColorValue(), ContentError);
}

TEST(ContentNodeTest, UnreadableOrMalformedFileIsNamed) {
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
    // The rows share one path, so what the last row left must go first: a stream cannot open a
    // folder, and a folder cannot be made over a file.
    std::filesystem::remove_all(path);
    if (row.text) {
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // Load opens it.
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
  // With the path removed, a missing file must raise the same error type as a broken one.
  EXPECT_THROW(ContentNode::Load(path.string()), ContentError);
}

// Numbers beyond their type or far beyond any size or force are errors, never truncated.
TEST(ContentNodeTest, NumbersOutOfRangeAreErrors) {
  // Cut to 32 bits, 4294967296 (2^32) and 1099511627776 (2^40) would both become 0, and 4294967305
  // would become a believable 9. 3e38 still fits a float, whose maximum is about 3.4e38, so its
  // error has to come from a tighter limit than the type's.
  ContentNode root = Parse(R"({"id": 4294967296, "price": 1099511627776, "layer": 4294967305, "neg": -3000000000,
                               "force": 3e38, "ok": 2147483647, "f": 12.5})");
  for (const char* key : {"id", "price", "layer", "neg"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(root[key].Int(), ContentError);
  }
  EXPECT_THROW(root["force"].Float(), ContentError);
  EXPECT_EQ(root["ok"].Int(), 2147483647);
  // The same value passes as a plain Int above; here the caller's own range of 0 to 31 refuses it.
  EXPECT_THROW(root["ok"].Int(0, 31), ContentError);
  EXPECT_FLOAT_EQ(root["f"].Float(), 12.5f);
  // The zero in the middle is enough to fail, as each component must be above zero.
  EXPECT_THROW(Parse(R"({"s": [1, 0, 2]})")["s"].PositiveVec3(), ContentError);
}

}  // namespace

namespace {

// The caller removes the file. A second call with the same name replaces the text.
std::filesystem::path WriteContent(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("tumbra-content-" + std::to_string(getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path;
}

// JSON lets the last of two equal keys win without a word; content names the field instead.
TEST(ContentNodeTest, AKeyWrittenTwiceInOneObjectIsAnErrorNamingIt) {
  const struct {
    const char* text;
    const char* field;
  } rows[] = {{R"({"reward": 1, "reward": 2})", "field \"reward\": is written twice"},
              {R"({"blocks": [{"size": 1}, {"size": 1, "tag": "a", "size": 2}]})", "field \"blocks[1].size\": is written twice"},
              {R"({"a": {"b": [[1], {"c": 1, "c": 1}]}})", "field \"a.b[1].c\": is written twice"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    auto path = WriteContent("twice.json", row.text);
    try {
      // The text has to go through Load: nlohmann::json::parse, which the in-memory helper uses,
      // has already dropped the first of two equal keys by the time it returns.
      ContentNode::Load(path.string());
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string() + ": " + row.field), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
  }
  auto same = WriteContent("apart.json", R"({"a": {"id": 1}, "b": {"id": 1}, "list": [{"id": 1}, {"id": 2}]})");
  EXPECT_NO_THROW(ContentNode::Load(same.string())) << "equal keys in different objects are fine";
  std::filesystem::remove(same);
}

// A field nothing read is reported, whichever reader reads the file and however often it is
// loaded; a name one or two letters from a field a reader asked for is suggested.
TEST(ContentNodeTest, AFieldNoReaderReadIsAnErrorWithTheNearestKnownName) {
  const std::string text =
      R"({"rewards": [1, 2], "weapons": [{"id": 0, "damage": 5}, {"id": 1, "damage": 6, "dammage": 7}], "names": {"a": "x"}, "raw": {"anything": 1}, "lazy": {"size": 1}})";
  auto path = WriteContent("unread.json", text);
  struct Row {
    const char* what;
    bool readRewards, readDamage, readNames, readRaw, holdLazy;
    const char* error;  // null: accepted
  };
  // "dammage" stays unread in every row, yet the later rows expect the left-out section alone, so
  // Finish reports one field and that section comes ahead of the weapons entry.
  const Row rows[] = {
      {"a typo beside the field it means", true, true, true, true, true, "field \"weapons[1].dammage\": is not a field the game knows; did you mean \"damage\"?"},
      {"a section no reader took", false, true, true, true, true, "field \"rewards\": is not a field the game knows"},
      {"a map read by its keys left out", true, true, false, true, true, "field \"names\": is not a field the game knows"},
      {"a part read raw left out", true, true, true, false, true, "field \"raw\": is not a field the game knows"},
      {"a section no view holds any more", true, true, true, true, false, "field \"lazy\": is not a field the game knows"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::ContentReadCheck check;
    // Declared outside the inner block so that a held node outlives both loads and is still there
    // when Finish runs. Holding "lazy" is enough to accept it, though nothing reads its "size".
    std::optional<ContentNode> held;
    {
      // Two readers, two loads of the same file, as the catalogue and the weapon templates do.
      ContentNode catalogue = ContentNode::Load(path.string());
      // Neither reader covers the file alone: this one takes the ids and the rewards, the other
      // the damage and the rest. The check has to join the reads of both loads.
      for (size_t i = 0; i < 2; ++i) (void)catalogue["weapons"][i]["id"].Int();
      if (row.readRewards) (void)catalogue["rewards"].Size();
      ContentNode templates = ContentNode::Load(path.string());
      if (row.readDamage)
        for (size_t i = 0; i < 2; ++i) (void)templates["weapons"][i]["damage"].Int();
      // Asking for the keys accounts for the whole map, with no read of "a" itself; Json() does
      // the same for what lies under "raw".
      if (row.readNames) (void)templates["names"].Keys();
      if (row.readRaw) (void)templates["raw"].Json();
      if (row.holdLazy) held = templates["lazy"];  // read each time a template builds
    }
    try {
      check.Finish();
      EXPECT_EQ(row.error, nullptr) << "accepted";
    } catch (const ContentError& e) {
      // ASSERT leaves the test here, since adding a null error to the string below would be
      // undefined.
      ASSERT_NE(row.error, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), path.string() + ": " + row.error);
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
