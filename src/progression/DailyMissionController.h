#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "progression/Mission.h"
#include "progression/MissionTable.h"
#include "progression/MissionType.h"

namespace engine {
class GameObject;
}

// Today's missions, reached by gameplay as the director's dailyMission. A day's missions are drawn
// once, on the first start (or return to the menu) of a calendar day later than the stored one,
// and then read back from the store, so they and their progress survive restarts.
class DailyMissionController : public engine::Behaviour {
 public:
  MissionTable table;                 // set where the scene is built; no slots, no missions
  std::vector<Mission> todayMissions;  // one per slot
  // The menu's "a mission is ready" marker: shown while a done mission waits to be collected.
  engine::GameObject* marker = nullptr;

  // Adds to the first mission of `type` that is not done yet; progress of a kind not drawn today,
  // or for a done mission, is dropped. The store commits when this makes a mission done; other
  // progress waits for the next commit (see PrefKeys::MarkProgressKeysDeferrable).
  void AddMissionProgress(MissionType type, float amount);
  // Pays a done, uncollected mission once and stores it collected; false for anything else. The
  // payment is on disk when this returns, so a screen may show it as collected.
  bool CollectPrize(int id);
  // Redraws when the day has turned, then shows or hides the marker.
  void CheckMissions();
  // A done mission waits to be collected.
  bool MissionReady() const;

  // The date today's missions were drawn on, stored as "day:month:year"; 1 January 1970 while
  // never drawn or when the stored text does not parse.
  static engine::LocalDate MissionDay();
  static void SetMissionDay(const engine::LocalDate& day);

  // Everything reported this run per kind, whether a mission took it or not: what play fed in, for
  // tests and the soak's figures.
  float Reported(MissionType type) const;

  void Start() override;

 private:
  // Draws today's missions when the date is later than MissionDay (or MissionDay lies more than
  // PersistenData::kClockSlackDays ahead), else reads the stored ones.
  void RefreshDay();
  void Draw(const engine::LocalDate& today);

  std::array<float, kMissionTypeCount> reported_{};
};
