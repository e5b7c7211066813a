#pragma once

#include <vector>

#include "engine/core/Event.h"

class Map;

// Quick-play progress: the stored level, the points of the match in progress, the formulas that
// turn the level into a points target and enemy health, and the arena rotation between waves.
class QuickplayMode {
 public:
  struct LevelData {
    LevelData(int groupID_, int levelID_) : groupID(groupID_), levelID(levelID_) {}
    int groupID;  // the arena's backgroundID
    int levelID;  // the arena's Map.id
  };

  // The formulas' numbers, read from content.
  struct Tuning {
    float startPoint = 0;         // points target of level 0
    float targetGrowth = 0;       // factor of the target per level
    float killReward = 0;         // points for an enemy death credited to the player
    float assistReward = 0;       // points for any other enemy death
    float enemyBaseHP = 0;        // enemy maximum health at level 0
    float enemyHealthGrowth = 0;  // factor of enemy health per level
    float playerBaseHP = 0;       // before the outfit bonus
  };

  // Levels beyond grow no further, so the target and enemy health stay finite floats.
  static constexpr int kFormulaLevelCap = 1700;

  QuickplayMode(const std::vector<const Map*>& pool, const Tuning& tuning);

  const Tuning tuning;
  float currentLevelPoint = 0;
  int currentMapID = 0;
  std::vector<int> playingGroup;  // front is played next
  std::vector<LevelData> levelByGroup;
  engine::Event<float, float> OnLevelPointChange;  // (current, target)

  int Level() const;
  void SetLevel(int level);
  float CurrentLevelPoint() const { return currentLevelPoint; }

  float GetLevelTarget() const;
  float GetPlayerBaseHealth() const { return tuning.playerBaseHP; }
  float GetLevelEnemyHealth() const;
  void EnemyDie(bool kill);
  bool IsCompleted() const;
  void ResetSessionData();
  void NextMap();

 private:
  void SetCurrentLevelPoint(float value);
  int LastPlayedGroup() const;
  void SetLastPlayedGroup(int group);
  int GetNextMap();
};
