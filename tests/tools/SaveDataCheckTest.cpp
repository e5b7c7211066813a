/*
 * Checks the save-data checker against a table of single entries and against a file that does not
 * exist. An empty reason from Check means the entry is accepted.
 */
#include "SaveDataCheck.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* key;
  const char* type;
  const char* text;
  bool ok;
};

// What the soak's final check lets through and what it reports, by key and stored form.
TEST(SaveDataCheckTest, KeysAndFormats) {
  // Key, type and text must all fit: "120" passes for UserCoin as an integer, while "120.0" as a
  // real does not. The two day keys differ in order and length: DailyRewardDay takes four parts
  // starting with 2019, MissionDay three parts ending with it.
  const Case cases[] = {
      {"UserCoin", "integer", "120", true},
      {"UserCoin", "real", "120.0", false},
      {"Weapon15", "integer", "0", true},
      {"Weapon", "integer", "0", false},      // a prefix without its number
      {"Weapon015", "integer", "0", false},   // leading zero: another key
      {"Weapon-1", "integer", "0", false},
      {"Outfit0", "integer", "0", true},
      {"DailyMissionAmount2", "real", "5.0", true},
      {"DailyMissionAmount2", "integer", "5", false},
      {"DailyMissionCollect1", "integer", "1", true},
      {"DailyMissionCollect1", "integer", "2", false},
      {"Sound", "integer", "0", true},
      {"keyromoveads", "integer", "3", false},
      {"DailyRewardDay", "text", "2019:3:7:2", true},
      {"DailyRewardDay", "text", "2019:3:7:-1", true},
      {"DailyRewardDay", "text", "2019:03:07:2", false},
      {"DailyRewardDay", "text", "7:3:2019", false},
      {"MissionDay", "text", "7:3:2019", true},
      {"MissionDay", "text", "7:3:2019:0", false},
      {"MissionDay", "integer", "7", false},
      {"usercoin", "integer", "1", false},
      {"AdsShownToday", "integer", "1", false},
  };
  for (const Case& c : cases) {
    std::string why = SaveDataCheck::Check(c.key, c.type, c.text);
    EXPECT_EQ(why.empty(), c.ok) << c.key << " " << c.type << " " << c.text << ": " << why;
    if (!c.ok) {
      // A rejection must also name its key, or the report would not show which entry is broken.
      EXPECT_NE(why.find(c.key), std::string::npos) << why;
    }
  }
}

TEST(SaveDataCheckTest, AMissingFileIsReported) {
  // Starts at -1 so that the 0 expected below proves CheckFile wrote the count.
  int keys = -1;
  auto broken = SaveDataCheck::CheckFile("/nonexistent/tumbra/prefs.db", keys);
  EXPECT_EQ(broken.size(), 1u);
  EXPECT_EQ(keys, 0);
}

}  // namespace
