#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelReport.h"

class AppAssets;

// The shopping soak: `levels` quick-play levels in one game on one store, so the coins carry
// over, with a visit to the menu's shops after each level and the calendar a day later every few
// levels. Ends with a check of every key the store saved.
struct ShopPlan {
  uint64_t seed = 1;
  int levels = 0;
  int startLevel = 0;
  int levelsPerDay = 5;  // levels between the calendar's days
};

struct ShopReport {
  std::vector<LevelReport> levels;
  int coinsEarned = 0, coinsSpent = 0, coinsHeld = 0;
  std::map<std::string, int> steps;  // shop steps by kind
  int days = 0;                      // days the calendar moved on
  int savedKeys = 0;
  std::vector<std::string> broken;  // the shop's and the saved keys' broken rules
};

ShopReport RunShop(const AppAssets& assets, const ShopPlan& plan);
