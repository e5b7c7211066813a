#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelReport.h"
#include "ShopPilot.h"

class AppAssets;

// The shopping soak: `levels` quick-play levels on one store, so the coins carry over, with a
// visit to the menu's screens after each level and the calendar a day later every few levels. The
// game is started again at each day and halfway through it, as a player comes back to it. Ends
// with a check of every key the store saved.
struct ShopPlan {
  uint64_t seed = 1;
  int levels = 0;
  int startLevel = 0;
  int levelsPerDay = 5;  // levels between the calendar's days
};

// A day of the shopping soak as it ended: what the balance report plots over the days.
struct ShopDay {
  int day = 0;        // counted from 1
  int levels = 0;     // levels played by the day's end, the earlier days' included
  int coinsHeld = 0;  // at the day's end
  int coinsEarned = 0, coinsSpent = 0;      // in the day
  std::map<std::string, int> weaponLevels;  // the weapons owned, by name: 0 bought, 1 and up upgraded
  std::map<std::string, ShopPilot::Tally::Missions> missions;  // the day's missions by kind (progress unused)
};

struct ShopReport {
  std::vector<LevelReport> levels;
  std::vector<ShopDay> perDay;
  int coinsEarned = 0, coinsSpent = 0, coinsHeld = 0;
  std::map<std::string, int> steps;  // shop steps done through the buttons, by kind
  std::map<std::string, ShopPilot::Tally::Missions> missions;  // the days' missions by kind
  int days = 0;                      // days the calendar moved on
  int sessions = 0;                  // starts of the game
  int savedKeys = 0;
  std::vector<std::string> broken;  // the shop's and the saved keys' broken rules
};

ShopReport RunShop(const AppAssets& assets, const ShopPlan& plan);
