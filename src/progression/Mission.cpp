/*
 * Keeps a daily mission's progress, target, kind and collected flag under its slot's own keys in
 * Prefs. Draw fills a slot and Read rebuilds a mission from it; the accessors go back to the store
 * each time, so copies for one slot see the same state. Nothing here commits, so callers decide
 * when changes are made durable.
 */
#include "progression/Mission.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Prefs.h"
#include "progression/PrefKeys.h"

using engine::Prefs;

Mission Mission::Draw(int order, MissionType type, const MissionTable::Kind& kind) {
  Mission m(order, type, kind);
  int pick = engine::Random::Range(0, static_cast<int>(kind.targets.size()));
  Prefs::SetFloat(PrefKeys::DailyMissionProgress(order), 0.0f);
  Prefs::SetInt(PrefKeys::DailyMissionType(order), static_cast<int>(type));
  Prefs::SetFloat(PrefKeys::DailyMissionAmount(order), static_cast<float>(kind.targets[static_cast<size_t>(pick)]));
  Prefs::SetInt(PrefKeys::DailyMissionCollect(order), 0);
  return m;
}

std::optional<Mission> Mission::Read(int order, const MissionTable& table) {
  // A slot never written reads as kind 0, which is a valid kind and passes the range check. Its
  // target then reads as 0, and the test on Amount rejects it; written as a negated comparison,
  // that test also rejects a NaN.
  int stored = Prefs::GetInt(PrefKeys::DailyMissionType(order), 0);
  if (stored < 0 || stored >= kMissionTypeCount) return std::nullopt;
  auto type = static_cast<MissionType>(stored);
  Mission m(order, type, table.Of(type));
  // A target of 0 would be done at once and pay nothing forever.
  if (!(m.Amount() >= 1)) return std::nullopt;
  return m;
}

float Mission::CurrentProgress() const { return Prefs::GetFloat(PrefKeys::DailyMissionProgress(missionOrder), 0.0f); }

void Mission::SetCurrentProgress(float progress) {
  Prefs::SetFloat(PrefKeys::DailyMissionProgress(missionOrder), progress);
}

float Mission::Amount() const { return Prefs::GetFloat(PrefKeys::DailyMissionAmount(missionOrder), 0.0f); }

int Mission::IntType() const { return Prefs::GetInt(PrefKeys::DailyMissionType(missionOrder), 0); }

bool Mission::Collected() const { return Prefs::GetInt(PrefKeys::DailyMissionCollect(missionOrder), 0) == 1; }

void Mission::SetCollected(bool collected) {
  if (collected && !IsDone()) return;
  Prefs::SetInt(PrefKeys::DailyMissionCollect(missionOrder), collected ? 1 : 0);
}

std::string Mission::Description() const {
  float amount = Amount();
  if (type == MissionType::Run) amount = static_cast<float>(engine::Mathf::RoundToEven(amount));
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, amount);
  std::string number(text, ec == std::errc() ? end : text);
  std::string description = kind_->description;
  size_t at = description.find("{0}");
  if (at != std::string::npos) description.replace(at, 3, number);
  return description;
}

int Mission::Reward() const {
  double coins = static_cast<double>(Amount()) * kind_->rewardPerUnit;
  // A stored target need not be in the current table, so the product is held to the int range
  // before it is converted. A target of 50 at 0.5 a unit pays 25 coins.
  coins = std::clamp(coins, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
  return engine::Mathf::RoundToInt(coins);
}
