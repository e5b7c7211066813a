#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "progression/MissionType.h"

// Today's missions, reached by gameplay as the director's dailyMission. Until the missions
// themselves exist it only sums the progress reported per kind, in memory.
class DailyMissionController : public engine::Behaviour {
 public:
  void AddMissionProgress(MissionType type, float amount) {
    int i = static_cast<int>(type);
    if (i >= 0 && i < kMissionTypeCount) reported_[static_cast<size_t>(i)] += amount;
  }
  void CheckMissions() {}
  float Reported(MissionType type) const {
    int i = static_cast<int>(type);
    return i >= 0 && i < kMissionTypeCount ? reported_[static_cast<size_t>(i)] : 0.0f;
  }

 private:
  std::array<float, kMissionTypeCount> reported_{};
};
