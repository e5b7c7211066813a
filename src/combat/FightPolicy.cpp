/*
 * Holds the AI's distance, chance and stall rules as plain arithmetic on the caller's numbers.
 * Ticks turns frame time into the count that Chance draws for, and Stalled keeps its watch between
 * calls.
 */
#include "combat/FightPolicy.h"

#include "character/TunedStep.h"
#include "engine/core/Random.h"

int FightPolicy::KeepRange(float dz, float range, float rangeDelta, bool justPunched) const {
  // Range 10 with rangeDelta 0.2 keeps 8 to 12; a backOffScale of 1.5 shifts that to 12 to 18.
  float m = justPunched ? tuning.backOffScale : 1.0f;
  float near = m * range * (1.0f - rangeDelta);
  float far = m * range * (1.0f + rangeDelta);
  if (dz < near) return -1;
  if (dz > far) return 1;
  return 0;
}

int FightPolicy::Ticks(float dt) {
  int ticks = 0;
  tickClock_ += dt;
  // The remainder stays in tickClock_, so short frames add up: 0.04 s gives 2 ticks and carries
  // about 0.007 s over.
  while (tickClock_ >= tuned_step::kSeconds) {
    tickClock_ -= tuned_step::kSeconds;
    ++ticks;
  }
  return ticks;
}

bool FightPolicy::Chance(int ticks, int perMille) {
  bool hit = false;
  // The draw stands before the "or", so each tick draws even after a hit.
  for (int i = 0; i < ticks; ++i) hit = engine::Random::Range(0, 1000) < perMille || hit;
  return hit;
}

void FightPolicy::Restart(float selfZ, float goalZ, float distance) {
  best_ = distance;
  way_ = goalZ < selfZ ? -1.0f : 1.0f;
  frontier_ = selfZ * way_;
  sinceProgress_ = 0.0f;
}

// The best distance and the furthest advance only ever improve within one watch, so being thrown
// back and walking up to the same wall again is no progress.
bool FightPolicy::Stalled(const void* goal, float selfZ, float goalZ, float distance, bool hurt, float dt) {
  float way = goalZ < selfZ ? -1.0f : 1.0f;
  // Passing the goal flips the direction, which makes the old frontier meaningless.
  if (goal != goal_ || way != way_) {
    goal_ = goal;
    Restart(selfZ, goalZ, distance);
    return false;
  }
  bool closer = distance < best_ - tuning.progressDistance;
  bool advanced = selfZ * way_ > frontier_ + tuning.progressDistance;
  if (hurt || closer || advanced) {
    if (closer) best_ = distance;
    if (advanced) frontier_ = selfZ * way_;
    sinceProgress_ = 0.0f;
    return false;
  }
  sinceProgress_ += dt;
  if (sinceProgress_ < tuning.stallSeconds) return false;
  Restart(selfZ, goalZ, distance);
  return true;
}
