/*
 * Holds the one clock state and answers reads from it, with DeltaTime and TimeAsDouble switching
 * to the fixed-step values while a fixed step runs.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::State Time::state_;

float Time::DeltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
float Time::UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
double Time::TimeAsDouble() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
double Time::UnscaledTimeAsDouble() { return state_.unscaledTime; }
float Time::FixedDeltaTime() { return state_.fixedDeltaTime; }
// The floor of 0.0001 s keeps the step above zero, even for a zero or negative request.
void Time::SetFixedDeltaTime(float seconds) { state_.fixedDeltaTime = std::max(seconds, 1e-4f); }
float Time::TimeScale() { return state_.timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { state_.timeScale = std::max(scale, 0.0f); }
int Time::TargetFrameRate() { return state_.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }
int64_t Time::FrameCount() { return state_.frameCount; }
int64_t Time::FixedStepCount() { return state_.fixedStepCount; }
bool Time::InFixedStep() { return state_.inFixedStep; }

}  // namespace engine
