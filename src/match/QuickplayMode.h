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

  explicit QuickplayMode(const std::vector<const Map*>& pool);

  const float startPoint = 100;    // points target of level 0
  const float killReward = 100;    // an enemy death credited to the player
  const float assistReward = 50;   // any other enemy death
  const float enemyBaseHP = 100;   // enemy maximum health at level 0
  static constexpr int kFormulaLevelCap = 1700;  // levels beyond grow no further (finite floats)
  const float playerBaseHP = 150;  // before the outfit bonus
  float currentLevelPoint = 0;
  int currentMapID = 0;
  std::vector<int> playingGroup;  // front is played next
  std::vector<LevelData> levelByGroup;
  engine::Event<float, float> OnLevelPointChange;  // (current, target)

  int Level() const;
  void SetLevel(int level);
  float CurrentLevelPoint() const { return currentLevelPoint; }

  float GetLevelTarget() const;
  float GetPlayerBaseHealth() const { return playerBaseHP; }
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
