#pragma once

#include <cmath>

#include "engine/core/Time.h"

// The stickman's forces were tuned with a 1/60 s physics step, and their formulas multiply an
// acceleration by the step. Taken literally that makes every stickman weaker at a finer step (the
// wave change's slow motion runs at 1/120 s) and stronger at a coarser one, so these helpers keep
// what a force or a damping does per second of game time at its tuned amount whatever step runs.
// At the tuned step they change nothing, bit for bit.
namespace tuned_step {

inline constexpr float kSeconds = 1.0f / 60.0f;

// A force pushed once a frame as an acceleration acts on the next physics step: multiplied by this
// it adds per second what it added at the tuned step.
inline float ForceScale() { return kSeconds / engine::Time::FixedDeltaTime(); }

// A velocity factor applied once per physics step, made to damp per second as it did at the tuned
// step.
inline float PerStep(float factor) { return std::pow(factor, engine::Time::FixedDeltaTime() / kSeconds); }

}  // namespace tuned_step
