#pragma once

#include <vector>

class Map;

// The arenas of a versus match, drawn as quick play draws them: the background groups in a fresh
// random order, one arena of the group after another, the same group never twice in a row. It
// keeps its place itself, so versus leaves quick play's stored rotation alone.
class ArenaRotation {
 public:
  explicit ArenaRotation(const std::vector<const Map*>& pool);
  // A new order of groups for a new match.
  void Shuffle();
  // The arena id of the next round.
  int Next();

 private:
  std::vector<int> groups_;  // front is played next
  std::vector<std::pair<int, int>> arenas_;  // (group, arena id)
  int last_ = -1;
};
