#pragma once

#include <optional>
#include <string>

#include "progression/MissionTable.h"
#include "progression/MissionType.h"

// One of today's daily missions. It holds only its slot and kind: progress, target and collection
// live in the store under the slot's keys and are read and written on every access, so they
// survive a restart within the day.
class Mission {
 public:
  // A fresh mission in slot `order`: progress 0, a target drawn from the kind's table, not
  // collected. Writes all four of the slot's keys.
  static Mission Draw(int order, MissionType type, const MissionTable::Kind& kind);
  // The mission stored in slot `order`; none when the stored kind or target cannot be one of today's
  // draws (never written, or written by a table that had fewer slots).
  static std::optional<Mission> Read(int order, const MissionTable& table);

  int missionOrder = 0;
  MissionType type = MissionType::Kill;

  float CurrentProgress() const;
  void SetCurrentProgress(float progress);
  float Amount() const;  // the target
  int IntType() const;
  bool Collected() const;
  // True is stored only once the mission is done; false always.
  void SetCollected(bool collected);

  bool IsDone() const { return CurrentProgress() >= Amount(); }
  std::string Description() const;
  int Reward() const;  // coins: target × the kind's reward per unit, rounded half to even

 private:
  Mission(int order, MissionType type, const MissionTable::Kind& kind)
      : missionOrder(order), type(type), kind_(&kind) {}

  const MissionTable::Kind* kind_;  // the controller's table outlives its missions
};
