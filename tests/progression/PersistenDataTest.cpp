/*
 * Checks how the player's saved progress is read, written, defaulted and repaired. Many tests
 * write through PersistenData or PowerUp and read the raw value through Prefs, or the other way
 * round, so key names and encodings are held fixed along with the values. The preferences, the log
 * and the change events are shared static state, which is why tests clear log lines before
 * counting them and unsubscribe their listeners. The reward tests also depend on the fixture's
 * date, which stands in for today when progress is saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "progression/PowerUp.h"
#include "progression/PrefKeys.h"
#include "support/SceneFixture.h"

namespace {

using engine::Prefs;

class PersistenDataTest : public testing_support::SceneFixture {};

// Only the type is set, because the amount lives in the preferences under a key made from the
// type. Two power-ups of the same type therefore see the same amount.
PowerUp Of(PowerUpType type) {
  PowerUp p;
  p.type = type;
  return p;
}

// A fresh install: what every reader gets before anything was written.
TEST_F(PersistenDataTest, FreshStoreReadsAsTheDefaults) {
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_TRUE(PersistenData::Sound());
  EXPECT_TRUE(PersistenData::Music());
  EXPECT_EQ(PersistenData::Language(), 0);
  // These in-play counters start at 3, while the shop's pending amounts checked further down start
  // at 0; they are separate keys.
  EXPECT_EQ(PersistenData::HealPowerUps(), 3);
  EXPECT_EQ(PersistenData::ImmoPowerUps(), 3);
  EXPECT_EQ(PersistenData::FreezePowerUps(), 3);
  // 1990-01-01 with progress -1 stands for a reward never collected.
  EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{1990, 1, 1, 0, 0, 0}));
  EXPECT_EQ(PersistenData::DailyRewardProgress(), -1);
  EXPECT_EQ(PersistenData::UsingOutfit(), 0);
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);
  // -1 means not owned, since level 0 is already an owned item. Outfit 0 reads -1 too, although it
  // is the outfit in use by default.
  for (int id : {0, 7, 15, 16}) {
    EXPECT_EQ(PersistenData::GetWeaponLevel(id), -1) << id;
    EXPECT_EQ(PersistenData::GetOutfitLevel(id), -1) << id;
  }
  for (PowerUpType t : {PowerUpType::Heal, PowerUpType::Immortal, PowerUpType::Freeze}) {
    EXPECT_EQ(Of(t).Amount(), 0) << PowerUpTypeName(t);
  }
  // A missing reward text is the normal first start and must not be reported as a broken one.
  EXPECT_FALSE(engine::Log::Contains("does not parse"));
}

// Every stored name is part of the save data of existing installs.
TEST_F(PersistenDataTest, KeysAreStoredUnderTheirExactNames) {
  struct Row {
    std::string key;
    std::string expected;
  };
  // Expected names are spelled out rather than built from PrefKeys, so a changed constant or
  // prefix fails here. Such a change would leave existing saves unread under their old names.
  const std::vector<Row> rows = {
      {PrefKeys::UserCoin, "UserCoin"},
      {PrefKeys::Sound, "Sound"},
      {PrefKeys::Music, "Music"},
      {PrefKeys::Language, "Language"},
      {PrefKeys::HealPowerUps, "HealPowerUps"},
      {PrefKeys::ImmoPowerUps, "ImmoPowerUps"},
      {PrefKeys::FreezePowerUps, "FreezePowerUps"},
      {PrefKeys::PowerUp(PowerUpType::Heal), "PowerUpHeal"},
      {PrefKeys::PowerUp(PowerUpType::Immortal), "PowerUpImmortal"},
      {PrefKeys::PowerUp(PowerUpType::Freeze), "PowerUpFreeze"},
      {PrefKeys::DailyRewardDay, "DailyRewardDay"},
      {PrefKeys::UsingOutfit, "UsingOutfit"},
      {PrefKeys::UsingWeapon, "UsingWeapon"},
      {PrefKeys::Weapon(15), "Weapon15"},
      {PrefKeys::Outfit(0), "Outfit0"},
      {PrefKeys::QuickPlayLevel, "QuickPlayLevel"},
      {PrefKeys::LastPlayedGroup, "LastPlayedGroup"},
      {PrefKeys::PlayerRate, "PlayerRate"},
      {PrefKeys::MissionDay, "MissionDay"},
      {PrefKeys::DailyMissionType(0), "DailyMissionType0"},
      {PrefKeys::DailyMissionAmount(2), "DailyMissionAmount2"},
      {PrefKeys::DailyMissionProgress(1), "DailyMissionProgress1"},
      {PrefKeys::DailyMissionCollect(12), "DailyMissionCollect12"},
      {PrefKeys::BuyStarterPack, "key_buystarterpack"},
      {PrefKeys::BuySpecialOffer, "key_buyspecialoffer"},
      {PrefKeys::RemoveAds, "keyromoveads"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.key, r.expected);

  PersistenData::SetCoin(5);
  PersistenData::SetSound(false);
  PersistenData::SetWeaponLevel(15, 2);
  PersistenData::SetOutfitLevel(3, 0);
  Of(PowerUpType::Freeze).SetAmount(4);
  // The fallback -9 is a value none of the setters above wrote, so a missing key cannot pass for a
  // stored 0.
  EXPECT_EQ(Prefs::GetInt("UserCoin", -9), 5);
  EXPECT_EQ(Prefs::GetInt("Sound", -9), 0);
  EXPECT_EQ(Prefs::GetInt("Weapon15", -9), 2);
  EXPECT_EQ(Prefs::GetInt("Outfit3", -9), 0);
  EXPECT_EQ(Prefs::GetInt("PowerUpFreeze", -9), 4);
}

TEST_F(PersistenDataTest, EconomyKeysAreDurableAndOthersAreNot) {
  // Durability is asked by key name, and none of these keys has been written in this test; the
  // marking alone must cover them, numbered ones included.
  PrefKeys::MarkEconomyKeysDurable();
  for (std::string key : {"UserCoin", "Weapon0", "Weapon15", "Outfit6", "HealPowerUps", "ImmoPowerUps",
                          "FreezePowerUps", "PowerUpHeal", "PowerUpImmortal", "PowerUpFreeze", "UsingOutfit",
                          "UsingWeapon", "key_buystarterpack", "key_buyspecialoffer", "keyromoveads",
                          "DailyRewardDay", "DailyMissionCollect0", "DailyMissionCollect2"}) {
    EXPECT_TRUE(Prefs::IsDurable(key)) << key;
  }
  // DailyMissionCollect keys are durable but the progress and type keys are not, so marking
  // everything that starts with DailyMission would be too broad.
  for (std::string key : {"Sound", "Music", "Language", "QuickPlayLevel", "LastPlayedGroup", "MissionDay",
                          "DailyMissionProgress0", "DailyMissionType1"}) {
    EXPECT_FALSE(Prefs::IsDurable(key)) << key;
  }
}

TEST_F(PersistenDataTest, SoundAndMusicAreOnOnlyForOne) {
  // Other non-zero values also read as off, so the readers must compare with 1 and not merely test
  // for non-zero.
  for (int stored : {0, 2, -1}) {
    Prefs::SetInt("Sound", stored);
    Prefs::SetInt("Music", stored);
    EXPECT_FALSE(PersistenData::Sound()) << stored;
    EXPECT_FALSE(PersistenData::Music()) << stored;
  }
  PersistenData::SetSound(true);
  EXPECT_EQ(Prefs::GetInt("Sound"), 1);
}

TEST_F(PersistenDataTest, SettersRaiseTheirEventAfterTheWriteEvenWhenUnchanged) {
  std::vector<int> coins;
  std::vector<bool> music;
  std::vector<int> languages;
  // Reading the store inside the callback proves the order: if the event came before the write,
  // Coin() would still return the old value here.
  auto coinToken = PersistenData::OnCoinChange.Subscribe([&](int v) {
    EXPECT_EQ(PersistenData::Coin(), v);
    coins.push_back(v);
  });
  auto musicToken = PersistenData::OnMusicChange.Subscribe([&](bool v) {
    EXPECT_EQ(PersistenData::Music(), v);
    music.push_back(v);
  });
  auto languageToken = PersistenData::OnLanguageChange.Subscribe([&](int v) {
    EXPECT_EQ(PersistenData::Language(), v);
    languages.push_back(v);
  });

  // The fresh store already reads 0, yet this call must raise the event, as must the repeated 250
  // below.
  PersistenData::SetCoin(0);
  PersistenData::SetCoin(250);
  PersistenData::SetCoin(250);
  PersistenData::SetMusic(true);
  PersistenData::SetMusic(false);
  PersistenData::SetLanguage(2);
  PersistenData::SetLanguage(2);
  PersistenData::SetSound(false);

  EXPECT_EQ(coins, (std::vector<int>{0, 250, 250}));
  EXPECT_EQ(music, (std::vector<bool>{true, false}));
  EXPECT_EQ(languages, (std::vector<int>{2, 2}));
  // The callbacks hold references to this test's local vectors, while the events are static and
  // outlive it. Left subscribed, a later setter call would write into destroyed vectors.
  PersistenData::OnCoinChange.Unsubscribe(coinToken);
  PersistenData::OnMusicChange.Unsubscribe(musicToken);
  PersistenData::OnLanguageChange.Unsubscribe(languageToken);
}

TEST_F(PersistenDataTest, LevelsOfWeaponsAndOutfitsAreKeptPerId) {
  PersistenData::SetWeaponLevel(15, 0);
  EXPECT_EQ(PersistenData::GetWeaponLevel(15), 0);
  EXPECT_EQ(PersistenData::GetWeaponLevel(1), -1);  // "Weapon1" is not a prefix match of "Weapon15"
  EXPECT_EQ(PersistenData::GetWeaponLevel(5), -1);
  // 19 is the highest level; larger stored values read back as 19.
  PersistenData::SetWeaponLevel(15, 19);
  EXPECT_EQ(PersistenData::GetWeaponLevel(15), 19);
  PersistenData::SetOutfitLevel(0, 0);
  EXPECT_EQ(PersistenData::GetOutfitLevel(0), 0);
  EXPECT_EQ(PersistenData::GetOutfitLevel(1), -1);
  EXPECT_EQ(PersistenData::GetWeaponLevel(0), -1);  // outfits and weapons do not share keys
}

TEST_F(PersistenDataTest, UseWeaponTakesOnlyOwnedWeaponsAndMinusOneAlwaysClears) {
  PersistenData::UseWeapon(3);  // not owned
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);

  // Level 0 is enough to count as owned.
  PersistenData::SetWeaponLevel(3, 0);
  PersistenData::SetWeaponLevel(8, 4);
  PersistenData::UseWeapon(3);
  EXPECT_EQ(PersistenData::UsingWeapon(), 3);
  PersistenData::UseWeapon(8);
  EXPECT_EQ(PersistenData::UsingWeapon(), 8);

  PersistenData::UseWeapon(9);  // not owned: the weapon in use stays
  EXPECT_EQ(PersistenData::UsingWeapon(), 8);
  // Only -1 clears the choice; another negative id is treated like a weapon that is not owned.
  PersistenData::UseWeapon(-7);
  EXPECT_EQ(PersistenData::UsingWeapon(), 8);

  PersistenData::UseWeapon(-1);
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);
  PersistenData::UseWeapon(-1);
  EXPECT_EQ(PersistenData::UsingWeapon(), -1);
}

// The saved day goes to the log for whoever reads it, not to the console of a player.
TEST_F(PersistenDataTest, SaveRewardProgressLogsWithoutPrintingToTheConsole) {
  today = {2027, 1, 3, 10, 0, 0};
  // Echo is switched on so that the empty capture means something; with echo off, nothing might be
  // printed whatever the code did.
  engine::Log::SetEcho(true);
  testing::internal::CaptureStderr();
  PersistenData::SaveRewardProgress(0);
  std::string printed = testing::internal::GetCapturedStderr();
  // Echo is a global switch, so it goes back off before the checks and does not carry over into
  // later tests.
  engine::Log::SetEcho(false);
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(engine::Log::Contains("2027:1:3:0"));
}

TEST_F(PersistenDataTest, SaveRewardProgressStoresTodayYearFirstWithoutLeadingZeros) {
  // The time of day is not stored: 23:59:58 reads back as midnight of the same day.
  today = {2019, 3, 7, 23, 59, 58};
  PersistenData::SaveRewardProgress(2);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay"), "2019:3:7:2");
  EXPECT_TRUE(engine::Log::Contains("2019:3:7:2"));
  EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{2019, 3, 7, 0, 0, 0}));
  EXPECT_EQ(PersistenData::DailyRewardProgress(), 2);

  today = {2026, 12, 31, 0, 0, 0};
  PersistenData::SaveRewardProgress(0);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay"), "2026:12:31:0");
  EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{2026, 12, 31, 0, 0, 0}));
  EXPECT_EQ(PersistenData::DailyRewardProgress(), 0);
}

TEST_F(PersistenDataTest, StoredRewardTextsThatParse) {
  struct Row {
    const char* text;
    engine::LocalDate day;
    int progress;
  };
  // Reading is more lenient than writing: leading zeros parse although SaveRewardProgress writes
  // none. Progress -1 is valid, and 1990:1:1:0 differs from the never-collected default only by
  // its progress. Fields left out of a LocalDate are zero.
  for (Row r : {Row{"2019:3:7:2", {2019, 3, 7}, 2}, Row{"2024:2:29:-1", {2024, 2, 29}, -1},
                Row{"2019:03:07:06", {2019, 3, 7}, 6}, Row{"1990:1:1:0", {1990, 1, 1}, 0}}) {
    Prefs::SetString("DailyRewardDay", r.text);
    EXPECT_EQ(PersistenData::DailyRewardDay(), r.day) << r.text;
    EXPECT_EQ(PersistenData::DailyRewardProgress(), r.progress) << r.text;
  }
  EXPECT_FALSE(engine::Log::Contains("does not parse"));
}

// Decision: a stored text that does not parse reads as absent (never collected, so the reward is
// due again with day 1), with one log line however often it is read.
TEST_F(PersistenDataTest, UnparsableRewardTextReadsAsAbsentWithOneLogLine) {
  // The texts fail at different stages: splitting into four fields, reading each as a whole
  // number, and checking the range. 2019:2:30 gets through the first two and fails only because
  // February has no day 30.
  const char* bad[] = {
      "",              // empty
      "2019:3:7",      // too few fields
      "2019:3:7:2:1",  // too many
      "2019-3-7-2",    // wrong separator
      "2019:3:x:2",    // not a number
      "2019:3:7:",     // empty field
      " 2019:3:7:2",   // stray space
      "2019:3:7:2.5",  // not a whole number
      "2019:+3:7:2",   // sign other than minus
      "2019:2:30:1",   // 30 February
      "2019:13:1:1",   // month 13
      "2019:0:1:1",    // month 0
      "0:1:1:1",       // year 0
      "2019:3:7:-2",   // progress below "never"
      "99999999999:1:1:1",  // year beyond an int
  };
  for (const char* text : bad) {
    // Cleared for each text, so the count below belongs to this text alone.
    engine::Log::ClearLines();
    Prefs::SetString("DailyRewardDay", text);
    // Three rounds of two readers make six reads of the same bad text, which together may log one
    // line.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{1990, 1, 1, 0, 0, 0})) << '"' << text << '"';
      EXPECT_EQ(PersistenData::DailyRewardProgress(), -1) << '"' << text << '"';
    }
    EXPECT_EQ(engine::Log::Count("does not parse"), 1) << '"' << text << '"';
  }
  // The next collection overwrites the bad text and reads back normally.
  PersistenData::SaveRewardProgress(0);
  // The date was not set in this test, so 7 March 2026 is the fixture's own.
  EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{2026, 3, 7, 0, 0, 0}));
  EXPECT_EQ(PersistenData::DailyRewardProgress(), 0);
}

TEST_F(PersistenDataTest, PowerUpAmountLivesUnderItsPrefKey) {
  PowerUp heal = Of(PowerUpType::Heal);
  PowerUp freeze = Of(PowerUpType::Freeze);
  EXPECT_EQ(heal.PrefKey(), "PowerUpHeal");
  EXPECT_EQ(Of(PowerUpType::Immortal).PrefKey(), "PowerUpImmortal");
  // The new amount is computed from the stored one, so two rounds go from 0 to 2 only if each
  // write is seen by the next read.
  heal.SetAmount(heal.Amount() + 1);
  heal.SetAmount(heal.Amount() + 1);
  EXPECT_EQ(heal.Amount(), 2);
  EXPECT_EQ(freeze.Amount(), 0);
  EXPECT_EQ(PersistenData::HealPowerUps(), 3);  // the in-play counter is a different key
}

// Power-ups bought in the shop join the in-play counters once, each kind its own, without
// wrapping; a pending amount below 1 (none, or a broken value) moves nothing.
TEST_F(PersistenDataTest, PendingPowerUpsJoinTheirCountersOnce) {
  Prefs::SetInt("PowerUpHeal", 2);
  Prefs::SetInt("PowerUpImmortal", -4);
  Prefs::SetInt("PowerUpFreeze", 2147483647);
  // A counter above 0 is needed here: 5 plus the largest int would wrap to a negative number
  // without saturation.
  PersistenData::SetFreezePowerUps(5);
  PersistenData::TakePendingPowerUps();
  // 3 at the start plus 2 pending. The immortal counter stays at 3, because adding -4 would have
  // taken power-ups away.
  EXPECT_EQ(PersistenData::HealPowerUps(), 5);
  EXPECT_EQ(PersistenData::ImmoPowerUps(), 3);
  EXPECT_EQ(PersistenData::FreezePowerUps(), 2147483647);
  // Zeroing the pending amount is what keeps the second call below from adding it again.
  EXPECT_EQ(Prefs::GetInt("PowerUpHeal", -1), 0);
  EXPECT_EQ(Prefs::GetInt("PowerUpFreeze", -1), 0);
  PersistenData::TakePendingPowerUps();
  EXPECT_EQ(PersistenData::HealPowerUps(), 5) << "taken once";
}

// Stored values beyond their sensible range read clamped, so no economy value can wrap.
TEST_F(PersistenDataTest, OutOfRangeStoredValuesReadClamped) {
  struct Row {
    const char* key;
    int stored;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    int (*read)();
    int expected;
  };
  const Row rows[] = {
      {"UserCoin", -5, [] { return PersistenData::Coin(); }, 0},
      {"HealPowerUps", -2147483647, [] { return PersistenData::HealPowerUps(); }, 0},
      {"Weapon5", 2147483647, [] { return PersistenData::GetWeaponLevel(5); }, 19},
      {"Weapon6", -40, [] { return PersistenData::GetWeaponLevel(6); }, -1},
      {"Outfit2", 100, [] { return PersistenData::GetOutfitLevel(2); }, 19},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    // Written straight to the preferences, so the out-of-range value is really stored and the
    // reader has to do the clamping.
    Prefs::SetInt(r.key, r.stored);
    engine::Log::ClearLines();
    EXPECT_EQ(r.read(), r.expected);
    // The second read must give the same clamped value without reporting the key again.
    EXPECT_EQ(r.read(), r.expected);
    EXPECT_LE(engine::Log::Count(r.key), 1) << "reported at most once";
  }
}

TEST_F(PersistenDataTest, AdditionsSaturateAtTheEndsOfA32BitNumber) {
  EXPECT_EQ(PersistenData::SaturatingAdd(2147483647, 3), 2147483647);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negated literal would have a wider type.
  EXPECT_EQ(PersistenData::SaturatingAdd(-2147483647, -5), -2147483647 - 1);
  // Spending is an addition of a negative amount.
  EXPECT_EQ(PersistenData::SaturatingAdd(1250, -250), 1000);
}

}  // namespace
