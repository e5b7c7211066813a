/*
 * Turns the integers and text of the preference store into typed save values and back, with a
 * default for whatever was never written. Coins, power-up counts and item levels are clamped when
 * read, not when written, so an out-of-range number stays in the store until something overwrites
 * it. The daily reward's date and progress share one text, parsed afresh on every read. Setters
 * that have an event write first and raise it afterwards, so a listener that reads the value back
 * gets the new one. The only state kept here is which bad values have already been logged.
 */
#include "progression/PersistenData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/PowerUpType.h"
#include "progression/PrefKeys.h"

using engine::Prefs;

namespace {

// Read while a power-up's count has never been written: the start gift of a new player is part of
// what the stored format means, so a save that never spent one reads the same in every version.
// Content cannot change it without changing existing saves.
constexpr int kStartPowerUps = 3;
// Read while "DailyRewardDay" is absent: never collected, so a reward is due on the first start
// and its day is index 0.
constexpr const char* kRewardDayDefault = "1990:1:1:0";
// Differs from the day's default only in the last field: progress is read from this one, and -1
// makes the next index 0.
constexpr const char* kRewardProgressDefault = "1990:1:1:-1";

// The last unparsable reward text reported, so one bad value gives one log line however often it
// is read.
std::optional<std::string> gReportedRewardText;

// The whole field has to be a number: "12a", " 12", "+12", an empty field and a value too large
// for an int all give nothing, while "-1" is accepted.
std::optional<int> ParseInt(std::string_view field) {
  int value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The fields are views into `text`, so they are valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Runs one step past the end so the last field is pushed too; "1990:1:1:" gives four fields, the
  // last one empty.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

struct RewardFields {
  engine::LocalDate day;
  int progress;
};

// "year:month:day:progress". Anything else, a date that does not exist or a progress below -1
// (the daily-reward screen indexes its table with progress + 1) is rejected.
std::optional<RewardFields> ParseReward(std::string_view text) {
  std::vector<std::string_view> fields = Split(text, ':');
  if (fields.size() != 4) return std::nullopt;
  std::optional<int> y = ParseInt(fields[0]), m = ParseInt(fields[1]), d = ParseInt(fields[2]),
                     p = ParseInt(fields[3]);
  if (!y || !m || !d || !p || !engine::Clock::IsValidDate(*y, *m, *d) || *p < -1) return std::nullopt;
  return RewardFields{engine::LocalDate{*y, *m, *d, 0, 0, 0}, *p};
}

// Both getters of the daily reward come through here, each with its own default text.
RewardFields ReadReward(const char* defaultText) {
  std::string text = Prefs::GetString(PrefKeys::DailyRewardDay, defaultText);
  if (std::optional<RewardFields> r = ParseReward(text)) {
    // A good value ends the episode, so the same bad text is logged again if it returns later.
    gReportedRewardText.reset();
    return *r;
  }
  // An empty optional differs from every string, so the first bad text is always reported.
  if (text != gReportedRewardText) {
    engine::Log::Info("DailyRewardDay \"", text, "\" does not parse; reading it as never collected");
    gReportedRewardText = text;
  }
  // Dereferenced unchecked: every default passed in has to parse, or this is undefined behaviour.
  return *ParseReward(defaultText);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// Keys whose stored value was out of range and has been reported, so it is said once.
std::set<std::string> gReportedRange;

}  // namespace

// The sum is taken in 64 bits, where two ints cannot overflow, and then cut back: 2147483647 + 5
// stays 2147483647.
int PersistenData::SaturatingAdd(int a, int b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), kIntMax));
}

// Needs lo <= hi. The default is clamped like a stored value, and the report is once per key, even
// if a different bad value follows.
int PersistenData::ReadClamped(const std::string& key, int defaultValue, int lo, int hi) {
  int v = Prefs::GetInt(key, defaultValue);
  int clamped = std::clamp(v, lo, hi);
  if (clamped != v && gReportedRange.insert(key).second)
    engine::Log::Warning("The stored value of \"", key, "\" (", v, ") is outside ", lo, " to ", hi, "; read as ", clamped);
  return clamped;
}

int PersistenData::Coin() { return ReadClamped(PrefKeys::UserCoin, 0, 0, kIntMax); }

void PersistenData::SetCoin(int value) {
  Prefs::SetInt(PrefKeys::UserCoin, value);
  OnCoinChange.Raise(value);
}

bool PersistenData::Sound() { return Prefs::GetInt(PrefKeys::Sound, 1) == 1; }
void PersistenData::SetSound(bool on) { Prefs::SetInt(PrefKeys::Sound, on ? 1 : 0); }

bool PersistenData::Music() { return Prefs::GetInt(PrefKeys::Music, 1) == 1; }

void PersistenData::SetMusic(bool on) {
  Prefs::SetInt(PrefKeys::Music, on ? 1 : 0);
  OnMusicChange.Raise(on);
}

int PersistenData::Language() { return Prefs::GetInt(PrefKeys::Language, 0); }

void PersistenData::SetLanguage(int index) {
  Prefs::SetInt(PrefKeys::Language, index);
  OnLanguageChange.Raise(index);
}

int PersistenData::HealPowerUps() { return ReadClamped(PrefKeys::HealPowerUps, kStartPowerUps, 0, kIntMax); }
void PersistenData::SetHealPowerUps(int count) { Prefs::SetInt(PrefKeys::HealPowerUps, count); }
int PersistenData::ImmoPowerUps() { return ReadClamped(PrefKeys::ImmoPowerUps, kStartPowerUps, 0, kIntMax); }
void PersistenData::SetImmoPowerUps(int count) { Prefs::SetInt(PrefKeys::ImmoPowerUps, count); }
int PersistenData::FreezePowerUps() { return ReadClamped(PrefKeys::FreezePowerUps, kStartPowerUps, 0, kIntMax); }
void PersistenData::SetFreezePowerUps(int count) { Prefs::SetInt(PrefKeys::FreezePowerUps, count); }

// The first transfer also fixes the start gift in the store: with 2 bought and the counter never
// written, 3 + 2 = 5 is stored.
void PersistenData::TakePendingPowerUps() {
  struct Counter {
    PowerUpType kind;
    int (*get)();
    void (*set)(int);
  };
  const Counter counters[] = {{PowerUpType::Heal, &HealPowerUps, &SetHealPowerUps},
                              {PowerUpType::Immortal, &ImmoPowerUps, &SetImmoPowerUps},
                              {PowerUpType::Freeze, &FreezePowerUps, &SetFreezePowerUps}};
  for (const Counter& c : counters) {
    int pending = ReadClamped(PrefKeys::PowerUp(c.kind), 0, 0, kIntMax);
    if (pending < 1) continue;
    c.set(SaturatingAdd(c.get(), pending));
    // Emptied so that the next match does not add the same purchases again.
    Prefs::SetInt(PrefKeys::PowerUp(c.kind), 0);
  }
}

engine::LocalDate PersistenData::DailyRewardDay() { return ReadReward(kRewardDayDefault).day; }

int PersistenData::DailyRewardProgress() { return ReadReward(kRewardProgressDefault).progress; }

// With today the 10th, a stored 12th is 2 days ahead and still held to; the 13th is 3 and too far.
// Past days count negative and never are.
bool PersistenData::LiesTooFarAhead(const engine::LocalDate& stored, const engine::LocalDate& today) {
  return engine::Clock::DaysBetween(today, stored) > kClockSlackDays;
}

void PersistenData::SaveRewardProgress(int saveProg) {
  engine::LocalDate today = engine::Clock::Now();
  // Fields are written without padding, such as "2024:3:7:4". A `saveProg` below -1 would be
  // rejected on the next read, taking the date with it.
  std::string text = std::to_string(today.year) + ":" + std::to_string(today.month) + ":" +
                     std::to_string(today.day) + ":" + std::to_string(saveProg);
  Prefs::SetString(PrefKeys::DailyRewardDay, text);
  engine::Log::Debug("Daily reward progress saved as ", text);
}

int PersistenData::UsingOutfit() { return Prefs::GetInt(PrefKeys::UsingOutfit, 0); }
void PersistenData::SetUsingOutfit(int id) { Prefs::SetInt(PrefKeys::UsingOutfit, id); }
int PersistenData::UsingWeapon() { return Prefs::GetInt(PrefKeys::UsingWeapon, -1); }
void PersistenData::SetUsingWeapon(int id) { Prefs::SetInt(PrefKeys::UsingWeapon, id); }

void PersistenData::UseWeapon(int weaponID) {
  // For a weapon that is not owned nothing is written, so the earlier choice stays.
  if (weaponID == -1 || GetWeaponLevel(weaponID) >= 0) SetUsingWeapon(weaponID);
}

// A weapon never written reads -1, not owned; a stored 25 reads as 19.
int PersistenData::GetWeaponLevel(int id) { return ReadClamped(PrefKeys::Weapon(id), -1, -1, kMaxItemLevel); }
void PersistenData::SetWeaponLevel(int id, int level) { Prefs::SetInt(PrefKeys::Weapon(id), level); }
int PersistenData::GetOutfitLevel(int id) { return ReadClamped(PrefKeys::Outfit(id), -1, -1, kMaxItemLevel); }
void PersistenData::SetOutfitLevel(int id, int level) { Prefs::SetInt(PrefKeys::Outfit(id), level); }
