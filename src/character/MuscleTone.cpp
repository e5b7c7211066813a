/*
 * Switches a joint between its own limits, saved at Start, and the held range, writing to it only
 * when the choice changes.
 */
#include "character/MuscleTone.h"

#include <algorithm>

#include "character/CharacterInformation.h"
#include "engine/core/Time.h"

void MuscleTone::Start() {
  if (!joint) return;
  boneLow_ = joint->lowTwistLimit;
  boneHigh_ = joint->highTwistLimit;
  boneSpring_ = joint->twistLimitSpring;
}

// The longer time wins: with 0.5 seconds left, a call for 0.2 changes nothing.
void MuscleTone::Relax(float seconds) { relaxed_ = std::max(relaxed_, seconds); }

void MuscleTone::FixedUpdate() {
  // Read before the countdown, so even a tiny relaxation lasts one step.
  bool relaxed = relaxed_ > 0.0f;
  relaxed_ -= engine::Time::FixedDeltaTime();
  bool hold = !relaxed && info && info->isAlive && info->isFallen > 0.0f && info->sinceGrounded < holdWindow;
  if (hold != holding_) Apply(hold);
}

void MuscleTone::Apply(bool hold) {
  holding_ = hold;
  if (!joint) return;
  joint->lowTwistLimit = hold ? lowTwist : boneLow_;
  joint->highTwistLimit = hold ? highTwist : boneHigh_;
  joint->twistLimitSpring = hold ? spring : boneSpring_;
}
