#include "match/QuickplayMode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "match/Map.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"


QuickplayMode::QuickplayMode(const std::vector<const Map*>& pool, const Tuning& tuning_) : tuning(tuning_) {
  for (const Map* map : pool) {
    if (std::find(playingGroup.begin(), playingGroup.end(), map->backgroundID) == playingGroup.end())
      playingGroup.push_back(map->backgroundID);
    levelByGroup.emplace_back(map->backgroundID, map->id);
  }
}

// One below the largest number, so that the next level and "Level " + (level + 1) never wrap.
int QuickplayMode::Level() const {
  return PersistenData::ReadClamped(PrefKeys::QuickPlayLevel, 0, 0, std::numeric_limits<int>::max() - 1);
}
void QuickplayMode::SetLevel(int level) { engine::Prefs::SetInt(PrefKeys::QuickPlayLevel, level); }
int QuickplayMode::LastPlayedGroup() const { return engine::Prefs::GetInt(PrefKeys::LastPlayedGroup, -1); }
void QuickplayMode::SetLastPlayedGroup(int group) { engine::Prefs::SetInt(PrefKeys::LastPlayedGroup, group); }

// Powers in single precision with the level as a float, so a level's target and enemy health are
// the same numbers wherever they are computed.
// Past kFormulaLevelCap the target and the enemies stop growing: the shipped 1.05^level leaves
// single precision near level 1,724, and an infinite target could never be reached. Content
// whose growth overflows before the cap is refused where it is read.
float QuickplayMode::GetLevelTarget() const {
  return tuning.startPoint * std::pow(tuning.targetGrowth, static_cast<float>(std::min(Level(), kFormulaLevelCap)));
}
float QuickplayMode::GetLevelEnemyHealth() const {
  return tuning.enemyBaseHP *
         std::pow(tuning.enemyHealthGrowth, static_cast<float>(std::min(Level(), kFormulaLevelCap)));
}

void QuickplayMode::SetCurrentLevelPoint(float value) {
  currentLevelPoint = value;
  if (OnLevelPointChange.Count() > 0) OnLevelPointChange.Raise(value, GetLevelTarget());
}

void QuickplayMode::EnemyDie(bool kill) {
  SetCurrentLevelPoint(currentLevelPoint + (kill ? tuning.killReward : tuning.assistReward));
}

bool QuickplayMode::IsCompleted() const { return currentLevelPoint >= GetLevelTarget(); }

void QuickplayMode::ResetSessionData() {
  currentLevelPoint = 0;  // directly: the director resets the progress bar itself
  // A uniformly random order: every group gets a fresh 128-bit key and the list is sorted by it.
  using Key = std::array<uint32_t, 4>;
  std::vector<std::pair<Key, int>> keyed;
  for (int group : playingGroup) {
    Key k{engine::Random::NextUInt(), engine::Random::NextUInt(), engine::Random::NextUInt(), engine::Random::NextUInt()};
    keyed.emplace_back(k, group);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  playingGroup.clear();
  for (const auto& [key, group] : keyed) playingGroup.push_back(group);
  if (!playingGroup.empty() && playingGroup.front() == LastPlayedGroup()) {
    std::rotate(playingGroup.begin(), playingGroup.begin() + 1, playingGroup.end());
  }
  currentMapID = GetNextMap();
}

void QuickplayMode::NextMap() { currentMapID = GetNextMap(); }

int QuickplayMode::GetNextMap() {
  if (playingGroup.empty()) return currentMapID;
  SetLastPlayedGroup(playingGroup.front());
  std::rotate(playingGroup.begin(), playingGroup.begin() + 1, playingGroup.end());
  int group = LastPlayedGroup();
  std::vector<int> ids;
  for (const LevelData& d : levelByGroup) {
    if (d.groupID == group) ids.push_back(d.levelID);
  }
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}
