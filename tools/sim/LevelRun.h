#pragma once

#include <cstdint>

#include "LevelReport.h"

class AppAssets;

// One soak level: a fresh game on a fresh in-memory store, seeded, started at `startLevel`,
// played by the autoplay from the menu to the results and back to the menu.
struct LevelPlan {
  uint64_t seed = 0;
  int startLevel = 0;
  bool pauses = false;  // pause and resume at random moments
};

LevelReport RunLevel(const AppAssets& assets, const LevelPlan& plan);
