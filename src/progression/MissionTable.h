#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "progression/MissionType.h"

// What each kind of daily mission asks and pays, and how many missions a day holds, as
// content/catalogue/missions.json gives them.
class MissionTable {
 public:
  struct Kind {
    std::string description;   // "{0}" stands for the target
    std::vector<int> targets;  // the whole-number targets a draw picks from, each as likely
    float rewardPerUnit = 0;   // coins per unit of target
  };

  int slots = 0;                             // missions a day, 1 to kMissionTypeCount: one kind each
  std::array<Kind, kMissionTypeCount> kinds;  // by MissionType

  const Kind& Of(MissionType type) const { return kinds[static_cast<size_t>(type)]; }

  // Reads `contentDir`/catalogue/missions.json; a broken file throws engine::ContentError naming
  // the file and the field.
  static MissionTable Load(const std::filesystem::path& contentDir);

  // The largest reward one mission may pay; a table beyond it is refused at load.
  static constexpr int kMaxReward = 1000000;
  // The most targets one kind may list or span, so a typo in a range cannot fill the memory.
  static constexpr int kMaxTargets = 10000;
};
