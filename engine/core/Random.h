#pragma once

#include <cstdint>

namespace engine {

// The engine's one generator (PCG32). Same seed, same sequence, on every platform: the game's
// draws go through here so a seeded headless run repeats exactly.
class Random {
 public:
  static void InitState(uint64_t seed);
  // A seed no two starts share: the wall clock mixed with the system's entropy source. Logged by
  // the caller, so an unseeded run can still be replayed.
  static uint64_t FreshSeed();
  static int Range(int lo, int hi);        // [lo, hi); lo when hi <= lo
  static float Range(float lo, float hi);  // [lo, hi]
  static float Value();                    // [0, 1]
  static uint32_t NextUInt();

 private:
  static uint64_t state_;
  static uint64_t inc_;
};

}  // namespace engine
