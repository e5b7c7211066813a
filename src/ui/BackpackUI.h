#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

// The in-match weapon loadout. Until its screen exists it keeps the weapons the player owns for
// the match in progress.
class BackpackUI : public engine::Behaviour {
 public:
  std::vector<int> weaponIds;

  void InitBackPack(std::vector<int> ids) { weaponIds = std::move(ids); }
};
