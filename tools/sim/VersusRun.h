#pragma once

#include <cstdint>

#include "VersusReport.h"

class AppAssets;

// One soak match of local versus: a fresh game on a fresh store, seeded, `players` slots played
// by the AI through the players' own controls and the rest by computer stickmen, to `rounds`
// round wins.
struct VersusPlan {
  uint64_t seed = 0;
  int players = 2;
  int rounds = 3;
};

VersusReport RunVersus(const AppAssets& assets, const VersusPlan& plan);
