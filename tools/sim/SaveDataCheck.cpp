/*
 * Holds the table of permitted save keys with the form each value must have, and tests a store
 * against it. CheckFile reads the rows of the SQLite file and passes each to Check, which looks
 * for an exact name first and a numbered prefix second. CheckForm then judges type and text. An
 * empty string means "no rule broken" at every level, so only non-empty answers are gathered.
 */
#include "SaveDataCheck.h"

#include <sqlite3.h>

#include <map>
#include <regex>

namespace SaveDataCheck {
namespace {

enum class Form { Int, Flag, Float, RewardDate, MissionDate };

const std::map<std::string, Form>& Exact() {
  static const std::map<std::string, Form> keys = {
      {"UserCoin", Form::Int},          {"Sound", Form::Flag},           {"Music", Form::Flag},
      {"Language", Form::Int},          {"HealPowerUps", Form::Int},     {"ImmoPowerUps", Form::Int},
      {"FreezePowerUps", Form::Int},    {"PowerUpHeal", Form::Int},      {"PowerUpImmortal", Form::Int},
      {"PowerUpFreeze", Form::Int},     {"DailyRewardDay", Form::RewardDate},
      {"UsingOutfit", Form::Int},       {"UsingWeapon", Form::Int},      {"QuickPlayLevel", Form::Int},
      {"LastPlayedGroup", Form::Int},   {"PlayerRate", Form::Int},       {"MissionDay", Form::MissionDate},
      {"key_buystarterpack", Form::Flag}, {"key_buyspecialoffer", Form::Flag}, {"keyromoveads", Form::Flag},
  };
  return keys;
}

// Keys made of a prefix and a plain decimal number.
const std::vector<std::pair<std::string, Form>>& Numbered() {
  // The order is free: only digits may follow a prefix, so no key can match two of them.
  static const std::vector<std::pair<std::string, Form>> keys = {
      {"Weapon", Form::Int},
      {"Outfit", Form::Int},
      {"DailyMissionType", Form::Int},
      {"DailyMissionAmount", Form::Float},
      {"DailyMissionProgress", Form::Float},
      {"DailyMissionCollect", Form::Flag},
  };
  return keys;
}

// "0" and "12" pass; "07", "-1" and an empty string do not, so "Weapon07" is reported as an
// unknown key.
bool PlainNumber(const std::string& s) { return std::regex_match(s, std::regex("0|[1-9][0-9]*")); }

std::string CheckForm(Form form, const std::string& type, const std::string& text) {
  // Plain decimal without leading zeros: "2019:3:7:2" and "7:3:2019".
  static const std::regex kNum("(0|[1-9][0-9]*)");
  // Only the last field may be negative: "2019:3:7:-1" passes, while "2019:03:7:2" fails on its
  // leading zero.
  static const std::regex kRewardDate("(0|[1-9][0-9]*):(0|[1-9][0-9]*):(0|[1-9][0-9]*):(-?(0|[1-9][0-9]*))");
  static const std::regex kMissionDate("(0|[1-9][0-9]*):(0|[1-9][0-9]*):(0|[1-9][0-9]*)");
  switch (form) {
    case Form::Int:
      return type == "integer" ? "" : "holds a " + type + ", not an int";
    case Form::Flag:
      if (type != "integer") return "holds a " + type + ", not an int 1/0";
      return text == "0" || text == "1" ? "" : "holds " + text + ", not 1 or 0";
    case Form::Float:
      return type == "real" ? "" : "holds a " + type + ", not a float";
    case Form::RewardDate:
    case Form::MissionDate: {
      if (type != "text") return "holds a " + type + ", not a text";
      bool ok = std::regex_match(text, form == Form::RewardDate ? kRewardDate : kMissionDate);
      return ok ? "" : "holds \"" + text + "\", not " + (form == Form::RewardDate ? "year:month:day:progress" : "day:month:year");
    }
  }
  return "";
}

}  // namespace

std::string Check(const std::string& key, const std::string& type, const std::string& text) {
  auto exact = Exact().find(key);
  if (exact != Exact().end()) {
    std::string why = CheckForm(exact->second, type, text);
    return why.empty() ? "" : "the saved key \"" + key + "\" " + why;
  }
  for (const auto& [prefix, form] : Numbered()) {
    // The key must be longer than the prefix: "Weapon12" leaves "12" to test, while a bare
    // "Weapon" matches nothing here.
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
        PlainNumber(key.substr(prefix.size()))) {
      std::string why = CheckForm(form, type, text);
      return why.empty() ? "" : "the saved key \"" + key + "\" " + why;
    }
  }
  return "the store holds \"" + key + "\", which is not a save-data key";
}

std::vector<std::string> CheckFile(const std::filesystem::path& file, int& keys) {
  std::vector<std::string> broken;
  keys = 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    broken.push_back("the saved store " + file.string() + " cannot be opened");
    // SQLite can hand back a handle even when opening fails, and that handle must still be closed.
    sqlite3_close(db);
    return broken;
  }
  sqlite3_stmt* st = nullptr;
  // The type comes from typeof on the stored value, before the cast, so a number saved as text is
  // still seen as text.
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    broken.push_back("the saved store " + file.string() + " cannot be read (" + sqlite3_errmsg(db) + ")");
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto col = [&](int i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        // A NULL column gives a null pointer, from which a std::string must not be built.
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      // Broken keys are counted too, so this is the number of rows read.
      ++keys;
      if (std::string why = Check(col(0), col(1), col(2)); !why.empty()) broken.push_back(why);
    }
  }
  // The statement goes before the connection, which SQLite will not close while a statement is
  // open. Finalizing null, after a failed prepare, does nothing.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return broken;
}

}  // namespace SaveDataCheck
