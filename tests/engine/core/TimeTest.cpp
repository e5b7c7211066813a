#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "support/SceneFixture.h"

namespace {

struct StepCounter : engine::Behaviour {
  int steps = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    seenDelta = engine::Time::DeltaTime();
  }
};

class TimeTest : public testing_support::SceneFixture {};

struct StepCase {
  float frame;
  float scale;
  float fixedStep;
  int frames;
  int expectedSteps;
};

TEST_F(TimeTest, FixedStepsPerFrameFollowFrameTimeScaleAndStep) {
  const StepCase cases[] = {
      {1 / 60.f, 1.0f, 1 / 60.f, 600, 600},   // one step a frame, every frame, no drift
      {1 / 30.f, 1.0f, 1 / 60.f, 300, 600},   // two a frame
      {1 / 120.f, 1.0f, 1 / 60.f, 600, 300},  // one every other frame
      {1 / 60.f, 0.5f, 1 / 60.f, 600, 300},   // slow motion on the normal step
      {1 / 60.f, 0.5f, 1 / 120.f, 600, 600},  // slow motion with the finer step of a cleared wave
      {1 / 60.f, 1.0f, 1 / 120.f, 600, 1200},
      {1 / 60.f, 0.0f, 1 / 60.f, 600, 0},     // paused: no step at all
      {1.0f, 1.0f, 1 / 60.f, 3, 60},          // a stall is capped at a third of a second
  };
  for (const StepCase& c : cases) {
    scene = std::make_unique<engine::Scene>();
    auto* counter = scene->CreateObject("c")->AddComponent<StepCounter>();
    engine::Time::SetTimeScale(c.scale);
    engine::Time::SetFixedDeltaTime(c.fixedStep);
    Frames(c.frames, c.frame);
    EXPECT_EQ(counter->steps, c.expectedSteps)
        << "frame " << c.frame << " scale " << c.scale << " step " << c.fixedStep;
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(counter->seenDelta, c.fixedStep);
    }
  }
}

TEST_F(TimeTest, StepChangedMidRunTakesEffectAtOnce) {
  auto* counter = scene->CreateObject("c")->AddComponent<StepCounter>();
  Frames(60);
  engine::Time::SetTimeScale(0.5f);
  engine::Time::SetFixedDeltaTime(1 / 120.f);
  Frames(60);
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetFixedDeltaTime(1 / 60.f);
  Frames(60);
  EXPECT_EQ(counter->steps, 180);
}

TEST_F(TimeTest, GameTimeScalesAndUnscaledTimeDoesNot) {
  engine::Time::SetTimeScale(0.25f);
  Frames(60);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.25f, 1e-4);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0f, 1e-4);
  EXPECT_NEAR(engine::Time::DeltaTime(), 0.25f / 60, 1e-6);
  EXPECT_EQ(engine::Time::FrameCount(), 60);
}

}  // namespace
