#pragma once

#include "character/StickmanRecipe.h"

// The enemy AI's rules that need no stickman to be stated: the preferred distance band, the
// chances drawn per 1/60 s of game time, and the watch on progress towards a goal.
class FightPolicy {
 public:
  StickmanRecipe::Policy tuning;  // content: the stickman's "ai"

  // Which way to go to keep the preferred distance: -1 away from the target, +1 towards it, 0 stay.
  // `dz` is the horizontal distance; `range` the preferred one; the band is range × (1 ± rangeDelta),
  // widened by backOffScale while `justPunched`.
  int KeepRange(float dz, float range, float rangeDelta, bool justPunched) const;

  // Game time is cut into ticks of 1/60 s, and every chance of the AI is drawn once per tick, so
  // neither the frame rate nor the physics step changes how often it jumps. Returns the ticks
  // that `dt` completes.
  int Ticks(float dt);
  // Whether any of `ticks` draws from [0, 1000) falls below `perMille`.
  static bool Chance(int ticks, int perMille);

  // Watches progress towards `goal` (any identity: an opponent, a weapon) from the stickman at
  // world z `selfZ` to the goal at `goalZ`, `distance` apart. Progress is coming closer by
  // progressDistance than ever before in the watch, advancing that far towards the goal, or `hurt`
  // (it dealt damage). Returns true once stallSeconds pass without any; the watch then starts again.
  bool Stalled(const void* goal, float selfZ, float goalZ, float distance, bool hurt, float dt);
  void ForgetGoal() { goal_ = nullptr; }

 private:
  float tickClock_ = 0.0f;  // game time not yet given its ticks
  const void* goal_ = nullptr;
  float best_ = 0.0f;
  float way_ = 0.0f;       // world z sign towards the goal
  float frontier_ = 0.0f;  // the furthest it got that way, world z times way_
  float sinceProgress_ = 0.0f;
  void Restart(float selfZ, float goalZ, float distance);
};
