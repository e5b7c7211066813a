#pragma once

#include <cstdint>

namespace engine {

// The clock of the running scene. Read anywhere on the main thread; only the scene's frame loop
// advances it. Inside FixedUpdate, DeltaTime() is the fixed step and Time() the fixed time.
class Time {
 public:
  static float DeltaTime();          // seconds of game time in this frame (or fixed step)
  static float UnscaledDeltaTime();  // real seconds in this frame, capped at MaximumDeltaTime
  static float TimeSinceStart() { return static_cast<float>(TimeAsDouble()); }
  static float UnscaledTime() { return static_cast<float>(UnscaledTimeAsDouble()); }
  static double TimeAsDouble();
  static double UnscaledTimeAsDouble();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();  // frames per second the window loop aims at; <= 0 means vsync only
  static void SetTargetFrameRate(int fps);
  static int64_t FrameCount();
  static int64_t FixedStepCount();
  static bool InFixedStep();

  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class Scene;
  struct State {
    double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0;
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    int64_t frameCount = 0, fixedStepCount = 0;
    bool inFixedStep = false;
  };
  static State state_;
};

}  // namespace engine
