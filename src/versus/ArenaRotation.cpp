/*
 * Deals out arenas by background group: Shuffle orders the groups, and Next plays the front one,
 * moves it to the back and picks one of its arenas at random.
 */
#include "versus/ArenaRotation.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "match/Map.h"

ArenaRotation::ArenaRotation(const std::vector<const Map*>& pool) {
  for (const Map* m : pool) {
    if (std::find(groups_.begin(), groups_.end(), m->backgroundID) == groups_.end()) groups_.push_back(m->backgroundID);
    arenas_.emplace_back(m->backgroundID, m->id);
  }
}

void ArenaRotation::Shuffle() {
  // Fisher-Yates on the engine's generator, so a seeded match replays.
  for (size_t i = groups_.size(); i > 1; --i) {
    size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(groups_[i - 1], groups_[j]);
  }
  // The group played last would open the new order, so it goes to the back; a lone group has to
  // repeat.
  if (groups_.size() > 1 && groups_.front() == last_) std::rotate(groups_.begin(), groups_.begin() + 1, groups_.end());
}

int ArenaRotation::Next() {
  if (groups_.empty()) return 0;
  last_ = groups_.front();
  std::rotate(groups_.begin(), groups_.begin() + 1, groups_.end());
  // Not empty, since each group came from an arena.
  std::vector<int> ids;
  for (const auto& [group, id] : arenas_) {
    if (group == last_) ids.push_back(id);
  }
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}
