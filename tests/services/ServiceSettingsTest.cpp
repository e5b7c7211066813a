/*
 * Writes small JSON files into a temporary folder and checks which of them ServiceSettings::Load
 * accepts. The content file is read first and the player's file may override single fields.
 * Mistakes stop the load with a ContentError, whose text has to name the field, and the file where
 * the test asks for it. Refusal() turns that error into a string, so an empty result means that
 * the settings were accepted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "services/ServiceSettings.h"

namespace {

// Has the required 86 characters. The malformed keys below are made from it by changing one thing
// at a time.
const std::string kKey = "77qixBgvn6im6XoftOkIHreFobCe4176kehq0TAX6WGDMdJblqfMngGZ50IPA2gUnxs3wFGFFSLORE7q7_KY0I";

class ServiceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("tumbra_settings_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& json) {
    std::filesystem::path file = dir / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file. Writing the same name again replaces the earlier content.
    std::ofstream(file) << json;
    return file.string();
  }
  std::string Content(const std::string& key = kKey, const std::string& url = "https://example.org/game") {
    // The key and the url are pasted in without escaping, so callers pass text that is already
    // valid inside a JSON string. The line break case further down makes use of this.
    return Write("settings.json", R"({"adNetwork": {"sdkKey": ")" + key +
                                      R"(", "interstitialLoadSeconds": 60, "rewardedLoadSeconds": 8, "fill": 0.9},
                                      "storeUrl": ")" + url + R"("})");
  }
  // The one message start-up stops with.
  std::string Refusal(const std::string& contentFile, const std::string& userFile = "") {
    try {
      // An exception of another type is not caught here and fails the test, so start-up problems
      // have to arrive as ContentError.
      ServiceSettings::Load(contentFile, userFile);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir;
};

TEST_F(ServiceSettingsTest, TheShippedSettingsHoldAValidKeyAndAWebLink) {
  // Reads the real settings file of the content folder. The empty second argument means that there
  // is no player's file.
  ServiceSettings s = ServiceSettings::Load(std::string(TUMBRA_CONTENT_DIR) + "/settings.json", "");
  EXPECT_TRUE(ServiceSettings::IsValidSdkKey(s.sdkKey));
  EXPECT_TRUE(s.storeUrl.starts_with("https://"));
  EXPECT_GE(s.interstitialLoadSeconds, 60.0f) << "a player who replays quickly meets one a minute at most";
  EXPECT_GT(s.fill, 0.0f);
}

TEST_F(ServiceSettingsTest, AMalformedKeyStopsStartUpNamingTheFileAndTheField) {
  // The keys ending in "+" and in a space keep the length at 86, so only a check of the alphabet
  // can refuse them. The last but one has 84 letters plus the two UTF-8 bytes of one accented
  // letter, which a plain byte count would let through.
  const std::string bad[] = {
      kKey.substr(1),                 // 85 characters
      kKey + "A",                     // 87
      kKey.substr(0, 85) + "+",       // outside the alphabet
      kKey.substr(0, 85) + " ",
      kKey.substr(0, 84) + "\xC3\xA9",  // 86 bytes, but not 86 letters
      "",
  };
  for (const std::string& key : bad) {
    SCOPED_TRACE(key);
    std::string file = Content(key);
    std::string message = Refusal(file);
    EXPECT_NE(message.find(file), std::string::npos) << message;
    EXPECT_NE(message.find("\"adNetwork.sdkKey\""), std::string::npos) << message;
    EXPECT_NE(message.find("86"), std::string::npos) << message;
  }
  // A value of the wrong JSON type must be reported with its field just like a malformed string.
  std::string file = Write("settings.json", R"({"adNetwork": {"sdkKey": 12}, "storeUrl": "https://a.b"})");
  EXPECT_NE(Refusal(file).find("adNetwork.sdkKey"), std::string::npos);
}

TEST_F(ServiceSettingsTest, OnlyOneWebLinkIsAStorePage) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.tumbra.stickman", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://a.b/with space", false},
      {"https://a.b/\\n--flag", false},  // an escaped line break in the JSON
      {"ftp://a.b", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string message = Refusal(Content(kKey, c.url));
    if (c.ok) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find("\"storeUrl\""), std::string::npos) << message;
    }
  }
}

TEST_F(ServiceSettingsTest, ThePlayersFileOverridesWhatItNamesAndItsMistakesNameIt) {
  std::string content = Content();
  std::string user = Write("mine.json", R"({"adNetwork": {"fill": 0.25}, "storeUrl": "https://example.org/mine"})");
  ServiceSettings s = ServiceSettings::Load(content, user);
  // 0.25 has an exact float representation, so comparing for equality is sound.
  EXPECT_EQ(s.fill, 0.25f);
  EXPECT_EQ(s.storeUrl, "https://example.org/mine");
  EXPECT_EQ(s.sdkKey, kKey) << "what it does not name stays";
  EXPECT_EQ(s.interstitialLoadSeconds, 60.0f);

  // A player's file that does not exist is no error, and the content file's values stand.
  EXPECT_EQ(ServiceSettings::Load(content, (dir / "absent.json").string()).storeUrl, "https://example.org/game");

  std::string badUser = Write("bad.json", R"({"adNetwork": {"sdkKey": "short"}})");
  std::string message = Refusal(content, badUser);
  // The content file is valid here, so the message must blame the player's file.
  EXPECT_NE(message.find(badUser), std::string::npos) << message;
  EXPECT_NE(message.find("adNetwork.sdkKey"), std::string::npos) << message;
  EXPECT_NE(Refusal(content, Write("broken.json", "{")).find("broken.json"), std::string::npos);
}

TEST_F(ServiceSettingsTest, MissingOrOutOfRangeTimingsAreRefused) {
  struct Case {
    const char* adNetwork;
    const char* field;
  };
  // Each row has one field missing or out of range and names the field that the message must
  // quote. The others stay valid, so no other field can cause the refusal.
  const Case cases[] = {
      {R"("interstitialLoadSeconds": 60, "rewardedLoadSeconds": 8, "fill": 0.9)", "adNetwork.sdkKey"},
      {R"("sdkKey": "KEY", "rewardedLoadSeconds": 8, "fill": 0.9)", "adNetwork.interstitialLoadSeconds"},
      {R"("sdkKey": "KEY", "interstitialLoadSeconds": 0, "rewardedLoadSeconds": 8, "fill": 0.9)", "adNetwork.interstitialLoadSeconds"},
      {R"("sdkKey": "KEY", "interstitialLoadSeconds": 60, "rewardedLoadSeconds": 1e7, "fill": 0.9)", "adNetwork.rewardedLoadSeconds"},
      {R"("sdkKey": "KEY", "interstitialLoadSeconds": 60, "rewardedLoadSeconds": 8, "fill": 1.5)", "adNetwork.fill"},
      {R"("sdkKey": "KEY", "interstitialLoadSeconds": 60, "rewardedLoadSeconds": 8)", "adNetwork.fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adNetwork);
    std::string body = c.adNetwork;
    // Puts the valid key in place of KEY. In the second row it is found at index 11 and three
    // characters are replaced. The first row has no key at all, hence the npos check.
    if (size_t at = body.find("KEY"); at != std::string::npos) body.replace(at, 3, kKey);
    std::string message = Refusal(Write("settings.json", R"({"adNetwork": {)" + body + R"(}, "storeUrl": "https://a.b"})"));
    EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
  }
}

}  // namespace
