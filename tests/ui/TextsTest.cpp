/*
 * Exercises the loading and lookup of language catalogues against small JSON files written for
 * each test. The fixture supplies an index of two languages and a sound English file, while the
 * German file is left for the test to write, since that is where it puts a good or a broken
 * catalogue. Loading goes through a helper that turns the thrown content error into a string, so
 * an empty string means success. The loaded texts and the stored language choice are shared by the
 * whole process, so the fixture opens the preferences in memory and puts the game's own texts back
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "ui/Texts.h"

namespace {

namespace fs = std::filesystem;

// Language catalogues written to a folder of their own, read as start-up reads content/lang.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    // The process id and the test's name keep the folder apart from those of other tests, also
    // when several test processes run at once.
    dir = fs::temp_directory_path() / ("tumbra_texts_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "lang");
    Write("index.json", R"({"languages": [{"name": "English", "file": "en.json"}, {"name": "Deutsch", "file": "de.json"}]})");
    Write("en.json", R"({"texts": {"menu.play": "PLAY", "menu.level": "Level {0}"}})");
  }
  void TearDown() override {
    // The folder can go first, because the reload below reads from the game's content instead.
    fs::remove_all(dir);
    Texts::Load(TUMBRA_CONTENT_DIR);  // the game's own again, for whatever runs next
    engine::Prefs::Close();
  }
  // The stream is a temporary, so the file is flushed and closed when this statement ends and a
  // load right after it sees the full text.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / "lang" / file) << text; }
  // The one start-up message for a broken catalogue.
  std::string LoadError(const std::map<std::string, std::string>& written = {}) {
    // Only a ContentError becomes a message; an exception of another type escapes and fails the
    // test.
    try {
      Texts::Load(dir, written);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  fs::path dir;
};

TEST_F(TextsTest, ALanguageFollowsTheStoredChoiceWithItsPlacesFilled) {
  Write("de.json", R"({"texts": {"menu.play": "SPIELEN", "menu.level": "Stufe {0}"}})");
  ASSERT_EQ(LoadError(), "");
  EXPECT_EQ(Texts::Names(), (std::vector<std::string>{"English", "Deutsch"}));
  EXPECT_EQ(Texts::Format("menu.level", {"7"}), "Level 7");
  PersistenData::SetLanguage(1);
  EXPECT_EQ(Texts::Get("menu.play"), "SPIELEN");
  EXPECT_EQ(Texts::Format("menu.level", {"7"}), "Stufe 7");
  // The index lists two languages, so the valid choices are 0 and 1.
  PersistenData::SetLanguage(5);
  EXPECT_EQ(Texts::Get("menu.play"), "PLAY") << "an index past the list reads as the first language";
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
}

TEST_F(TextsTest, PlacesAreFilledInOnePassAndAnArgumentIsNeverSearched) {
  std::string many;
  for (int i = 0; i < 1000000; ++i) many += "{0}";
  // Both files get the same keys and places, as a missing text or a lost place would stop the
  // load. The raw string needs its x delimiter because the text of "a" ends in a parenthesis and a
  // quote, which would close a plain one.
  for (const char* file : {"en.json", "de.json"})
    Write(file, R"x({"texts": {"menu.play": "PLAY", "menu.level": "Level {0}", "a": "{1}/{0} {2} {x} {}{0)", "b": ")x" +
                    many + R"("}})");
  ASSERT_EQ(LoadError(), "");
  // Place 1 gives "b" and place 0 gives the literal "{1}", which is not filled again. {2} has no
  // argument, and {x}, {} and the unclosed {0 are not places, so these stay as written.
  EXPECT_EQ(Texts::Format("a", {"{1}", "b"}), "b/{1} {2} {x} {}{0)") << "an argument's own braces stay as written";
  // A million places: the old place-by-place replacement took quadratic time here.
  EXPECT_EQ(Texts::Format("b", {"7"}), std::string(1000000, '7'));
}

TEST_F(TextsTest, ABrokenCatalogueStopsStartUpNamingTheFileAndTheField) {
  struct Case {
    const char* german;
    const char* names;  // what the message must hold
  };
  // The fixture's English file stays intact, so each failure comes from the German one.
  const Case cases[] = {
      {R"({"texts": {"menu.play": "SPIELEN"}})", "menu.level"},                       // a text missing
      {R"({"texts": {"menu.play": "SPIELEN", "menu.level": "Stufe"}})", "menu.level"},  // a place lost
      {R"({"texts": {"menu.play": 3, "menu.level": "Stufe {0}"}})", "menu.play"},       // not a text
      {R"({"words": {}})", "texts"},                                                     // no texts at all
      {R"({"texts": {)", "de.json"},                                                     // not JSON
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.german);
    Write("de.json", c.german);
    std::string message = LoadError();
    EXPECT_NE(message.find("de.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.names), std::string::npos) << message;
  }
}

// The content's own English (item names, taunts) stays where it is written; a language gives what
// it translates, and what it leaves out shows in English.
TEST_F(TextsTest, ContentTextsAreTranslatedWhereGivenAndEnglishElsewhere) {
  const std::map<std::string, std::string> written = {{"weapon.0", "Pistol"}, {"weapon.1", "Revolver"}};
  Write("de.json", R"({"texts": {"menu.play": "SPIELEN", "menu.level": "Stufe {0}"}, "content": {"weapon.0": "Pistole"}})");
  ASSERT_EQ(LoadError(written), "");
  EXPECT_EQ(Texts::Content("weapon.0", "Pistol"), "Pistol");
  PersistenData::SetLanguage(1);
  EXPECT_EQ(Texts::Content("weapon.0", "Pistol"), "Pistole");
  EXPECT_EQ(Texts::Content("weapon.1", "Revolver"), "Revolver") << "not translated: the English";
  EXPECT_EQ(Texts::Content("outfit.4", "Knight"), "Knight");
}

TEST_F(TextsTest, ABrokenContentSectionStopsStartUpNamingTheFileAndTheEntry) {
  // The taunt carries a place so that a translation can lose it; the weapon has none.
  const std::map<std::string, std::string> written = {{"weapon.0", "Pistol"}, {"taunt.0", "Get {0}"}};
  struct Case {
    const char* content;
    const char* names;
  };
  const Case cases[] = {
      {R"({"weapon.99": "Kanone"})", "weapon.99"},      // no such item
      {R"({"taunt.0": "Hol sie dir"})", "taunt.0"},     // a place lost
      {R"({"weapon.0": 7})", "weapon.0"},               // not a text
      {R"({"weapon.0": ""})", "weapon.0"},              // blank
      {R"(["Pistole"])", "content"},                    // not keyed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // The texts section is complete here, which leaves the content section as the only thing to
    // complain about.
    Write("de.json", std::string(R"({"texts": {"menu.play": "SPIELEN", "menu.level": "Stufe {0}"}, "content": )") +
                         c.content + "}");
    std::string message = LoadError(written);
    EXPECT_NE(message.find("de.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.names), std::string::npos) << message;
  }
}

TEST_F(TextsTest, TheGamesOwnLanguagesAllLoad) {
  // Called without the helper, so a content error in a shipped catalogue escapes and fails the
  // test.
  Texts::Load(TUMBRA_CONTENT_DIR);
  EXPECT_GE(Texts::Names().size(), 3u);
}

}  // namespace
