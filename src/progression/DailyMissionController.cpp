#include "progression/DailyMissionController.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"

using engine::LocalDate;

namespace {

constexpr const char* kMissionDayDefault = "1:1:1970";

// Takes the number before the next ':' off the front of `text`: "5:3:2024" gives 5 and leaves
// "3:2024". An empty field or one with other characters, such as "5x", fails.
bool NextField(std::string_view& text, int& value) {
  size_t end = text.find(':');
  std::string_view field = text.substr(0, end);
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || p != field.data() + field.size()) return false;
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return end != std::string_view::npos || text.empty();
}

}  // namespace

LocalDate DailyMissionController::MissionDay() {
  std::string stored = engine::Prefs::GetString(PrefKeys::MissionDay, kMissionDayDefault);
  std::string_view text = stored;
  int day = 0, month = 0, year = 0;
  bool ok = NextField(text, day) && NextField(text, month) && NextField(text, year) && text.empty();
  // A damaged or impossible date becomes a day long past, which makes RefreshDay draw anew.
  if (!ok || !engine::Clock::IsValidDate(year, month, day)) return LocalDate{1970, 1, 1, 0, 0, 0};
  return LocalDate{year, month, day, 0, 0, 0};
}

// Day first and without padding, as in "5:3:2024", the order MissionDay reads.
void DailyMissionController::SetMissionDay(const LocalDate& day) {
  engine::Prefs::SetString(PrefKeys::MissionDay, std::to_string(day.day) + ":" + std::to_string(day.month) + ":" +
                                                     std::to_string(day.year));
}

void DailyMissionController::Start() { RefreshDay(); }

void DailyMissionController::RefreshDay() {
  LocalDate today = engine::Clock::Today();
  // Missions drawn under a clock set far ahead would stand until that day; today gets its own.
  if (engine::Clock::DaysBetween(MissionDay(), today) > 0 || PersistenData::LiesTooFarAhead(MissionDay(), today)) {
    Draw(today);
    return;
  }
  todayMissions.clear();
  std::array<bool, kMissionTypeCount> taken{};
  for (int i = 0; i < table.slots; ++i) {
    std::optional<Mission> m = Mission::Read(i, table);
    // Slots that cannot be today's draw (a table with more slots than the stored day had, or
    // damaged values) mean the stored day is not a whole draw: draw again rather than pay for it.
    if (!m || taken[static_cast<size_t>(m->type)]) {
      engine::Log::Info("The stored daily missions are not a whole draw; drawing today's again");
      Draw(today);
      return;
    }
    taken[static_cast<size_t>(m->type)] = true;
    todayMissions.push_back(*m);
  }
}

void DailyMissionController::Draw(const LocalDate& today) {
  SetMissionDay(today);
  std::vector<MissionType> pool;
  for (int t = 0; t < kMissionTypeCount; ++t) pool.push_back(static_cast<MissionType>(t));
  todayMissions.clear();
  for (int i = 0; i < table.slots && !pool.empty(); ++i) {
    int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    MissionType type = pool[static_cast<size_t>(k)];
    // A drawn type leaves the pool, so no two slots share one, as RefreshDay's `taken` check
    // demands.
    pool.erase(pool.begin() + k);
    todayMissions.push_back(Mission::Draw(i, type, table.Of(type)));
  }
}

void DailyMissionController::AddMissionProgress(MissionType type, float amount) {
  int kind = static_cast<int>(type);
  if (kind < 0 || kind >= kMissionTypeCount) return;
  reported_[static_cast<size_t>(kind)] += amount;
  for (Mission& m : todayMissions) {
    if (m.type != type || m.IsDone()) continue;
    m.SetCurrentProgress(m.CurrentProgress() + amount);
    // Progress may wait for a later commit; a mission just done is saved at once.
    if (m.IsDone()) engine::Prefs::Commit();
    return;
  }
}

// `id` is the slot in todayMissions, not a mission type.
bool DailyMissionController::CollectPrize(int id) {
  if (id < 0 || id >= static_cast<int>(todayMissions.size())) return false;
  Mission& m = todayMissions[static_cast<size_t>(id)];
  if (m.Collected() || !m.IsDone()) return false;
  // The coins and the collected mark go in the same commit: a kill at any moment leaves either
  // both or neither.
  PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), m.Reward()));
  m.SetCollected(true);
  engine::Prefs::Commit();
  // Comes after the commit because it may draw new missions if the day has changed. That refills
  // todayMissions, so `m` must not be used after this call.
  CheckMissions();
  return true;
}

bool DailyMissionController::MissionReady() const {
  for (const Mission& m : todayMissions) {
    if (m.IsDone() && !m.Collected()) return true;
  }
  return false;
}

void DailyMissionController::CheckMissions() {
  if (table.slots == 0) return;
  // Comes before the marker is set, so that it reflects today's missions and not yesterday's.
  RefreshDay();
  if (marker) marker->SetActive(MissionReady());
}

// Counts all progress reported for the type, including amounts no mission took; 0 for a type out
// of range.
float DailyMissionController::Reported(MissionType type) const {
  int i = static_cast<int>(type);
  return i >= 0 && i < kMissionTypeCount ? reported_[static_cast<size_t>(i)] : 0.0f;
}
