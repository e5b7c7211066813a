/*
 * Each draw advances one shared 64-bit state and scrambles its old value into 32 bits. Value and
 * both Range forms draw through NextUInt, so adding a draw anywhere shifts all later results.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {

uint64_t Random::state_ = 0x853c49e6748fea9bULL;
uint64_t Random::inc_ = 0xda3e39cb94b95bdbULL;

void Random::InitState(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the full 2^64 period.
  inc_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

uint64_t Random::FreshSeed() {
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device entropy;
    seed ^= (static_cast<uint64_t>(entropy()) << 32) | entropy();
  } catch (const std::exception&) {
    // No entropy source on this device: the clock alone still differs from start to start.
  }
  // SplitMix64's finaliser, so nearby clock readings give unrelated seeds.
  seed += 0x9e3779b97f4a7c15ULL;
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebULL;
  return seed ^ (seed >> 31);
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first because hi - lo can overflow int. With span 10, limit is 4294967290, so the top
  // 6 raw values are redrawn.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // A float holds 24 bits exactly, so the largest draw gives exactly 1.
  constexpr uint32_t kMax = (1u << 24) - 1u;
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kMax);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
