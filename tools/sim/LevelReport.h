#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// What one soak level found: the line printed for it and the rules it broke.
struct LevelReport {
  unsigned long long seed = 0;
  int startLevel = 0;
  std::string arena;     // the first wave's arena
  int waves = 0;
  std::string result = "stuck";  // "won", "lost", "stuck", or "stalemate" (quit; breaks the soak)
  double gameSeconds = 0;        // from Play to the results (or to the limit)
  std::map<std::string, int> deaths;  // by cause
  int kills = 0;            // deaths credited to a stickman
  int enemyOnEnemy = 0;     // of them, enemies killed by another enemy
  double fighterSeconds = 0;  // seconds of living stickmen in the fight, summed over the four
  double armedSeconds = 0;    // of them, seconds with a weapon in hand
  int coins = 0;         // paid by the level
  bool stalemate = false;  // 60 s without a death while two or more lived
  std::map<std::string, int> pauses;  // pauses made, by the moment they were made in (--pauses)
  std::vector<std::string> broken;  // each broken rule, once, with what was seen

  void Break(const std::string& rule) {
    if (std::find(broken.begin(), broken.end(), rule) == broken.end()) broken.push_back(rule);
  }
};
