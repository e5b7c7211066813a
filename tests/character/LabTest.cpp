// The tuning's figures in short headless runs with looser bounds than the lab's targets, so a
// change that makes the stickman fall over, stumble or float fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LabScenarios.h"
#include "LabStage.h"
#include "character/Controller.h"
#include "support/SceneFixture.h"

namespace {

// Runs the scripted scenarios headless and holds the figures they report to bounds, then repeats
// some under other steps and frame rates to see whether the figures match. SetUp seeds the random
// generator and puts short run times in `lengths`, which a test may change before it builds a
// LabScenarios from them. Measure gathers the figures of four scenarios into one Feel, so two
// timings can be compared field by field. The last test goes below the scenarios and drives a
// LabStage frame by frame, to choose the very frame of a jump press.
class LabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Random::InitState(7);
    engine::Prefs::OpenInMemory();
    lengths.standSeconds = 8.0f;
    lengths.walkSeconds = 6.0f;
    lengths.pushTrials = 4;
    lengths.dieWatchSeconds = 3.0f;
  }
  void TearDown() override {
    engine::Prefs::Close();
    engine::Log::SetEcho(true);
  }
  LabScenarios::Lengths lengths;
};

// A figure of a scenario and the side of its bound it must stay on.
struct Bound {
  const char* figure;
  // Both one-sided bounds include the value itself. Exactly compares doubles with ==, so it suits
  // only figures that come out as whole numbers, such as a yes or no given as 1 or 0. A NaN figure
  // fails all three.
  enum { AtLeast, AtMost, Exactly } side;
  double value;
};

struct Scenario {
  const char* what;
  const char* name;  // as tumbra-lab names it
  std::vector<Bound> bounds;
};

TEST_F(LabTest, EveryScenarioStaysWithinItsBounds) {
  const Scenario scenarios[] = {
      {"stands still upright in the plane, its fists in guard clear of its body", "stand",
       {{"standing_head_height", Bound::AtLeast, 1.45}, {"upright_fraction", Bound::AtLeast, 0.97},
        {"hip_drift", Bound::AtMost, 0.5}, {"max_abs_x", Bound::AtMost, 0.01},
        {"hand_gap", Bound::AtLeast, 0.22}}},
      {"walks upright facing the way with steps", "walk",
       {{"speed_h_per_s", Bound::AtLeast, 1.2}, {"upright_fraction", Bound::AtLeast, 0.85},
        {"facing_fraction", Bound::AtLeast, 0.8}, {"max_step_interval_s", Bound::AtMost, 0.9}}},
      {"jumps high, jumps again and leaves walls", "jump",
       {{"ground_jump_h", Bound::AtLeast, 0.85}, {"double_jump_h", Bound::AtLeast, 1.5},
        {"wall_jump_away_speed", Bound::AtLeast, 0.5}}},
      {"staggers from a punch and stands again", "push",
       {{"knockback_h", Bound::AtLeast, 0.4}, {"recovered_fraction", Bound::AtLeast, 0.75}}},
      {"turns about quickly: hips the new way at once, facing it within a quarter second", "turn",
       {{"reverse_seconds", Bound::AtMost, 0.2}, {"face_seconds", Bound::AtMost, 0.25}}},
      {"falls limp when dead", "die",
       {{"limp_after_s", Bound::AtMost, 2.5}, {"stays_down", Bound::Exactly, 1.0}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.what);
    LabFigures f = LabScenarios(lengths).Run(scenario.name);
    // Kept out of the table because it holds for each scenario.
    EXPECT_EQ(f.Get("nan_count"), 0) << "every body stays finite";
    for (const Bound& b : scenario.bounds) {
      double v = f.Get(b.figure);
      // There is no default, so a new side needs its own case here; without one its bounds would
      // be passed over and the test would still succeed.
      switch (b.side) {
        case Bound::AtLeast: EXPECT_GE(v, b.value) << b.figure; break;
        case Bound::AtMost: EXPECT_LE(v, b.value) << b.figure; break;
        case Bound::Exactly: EXPECT_EQ(v, b.value) << b.figure; break;
      }
    }
  }
}

TEST_F(LabTest, SameScriptGivesTheSameFigures) {
  lengths.walkSeconds = 3.0f;
  EXPECT_EQ(LabScenarios(lengths).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
  // Copied after walkSeconds is set, so the walks compared below differ in the frame alone.
  LabScenarios::Lengths framed = lengths;
  framed.frame = lengths.step;  // a frame per step, said outright
  EXPECT_EQ(LabScenarios(framed).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
  framed.frame = lengths.step / 2;  // two frames a step: the same steps, other frames
  // Shows that the frame setting reaches the run: if it were ignored, the equality above would
  // hold for nothing.
  EXPECT_NE(LabScenarios(framed).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
}

// The figures a player feels, at a physics step and frame rate.
struct Feel {
  // Measure fills these by position, so their order must match its braced list.
  double standing, walk, groundJump, doubleJump, recovered;
};

Feel Measure(LabScenarios::Lengths lengths, float step, float frame) {
  lengths.step = step;
  lengths.frame = frame;
  LabScenarios lab(lengths);
  // One jump run supplies both heights. The braced list below is evaluated left to right, so the
  // runs go jump, stand, walk, push.
  LabFigures jump = lab.Jump();
  return {lab.Stand().Get("standing_head_height"), lab.Walk().Get("speed_h_per_s"), jump.Get("ground_jump_h"),
          jump.Get("double_jump_h"), lab.Push().Get("recovered_fraction")};
}

TEST_F(LabTest, TheStickmanFeelsTheSameAtEveryStepAndFrameRate) {
  lengths.standSeconds = 4.0f;
  lengths.walkSeconds = 5.0f;
  const Feel tuned = Measure(lengths, 1.0f / 60.0f, 0.0f);
  // The first run changes only the step. The others keep the 1/60 s step: at 30 frames a second a
  // frame spans two steps, at 144 a step spans 2.4 frames.
  const struct {
    const char* what;
    float step, frame;
  } runs[] = {
      {"the wave change's 1/120 s step", 1.0f / 120.0f, 0.0f},
      {"30 frames a second", 1.0f / 60.0f, 1.0f / 30.0f},
      {"144 frames a second", 1.0f / 60.0f, 1.0f / 144.0f},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    Feel f = Measure(lengths, run.step, run.frame);
    // The tolerance is a tenth of the reference measured above, not of a fixed number, so retuning
    // moves both sides: a reference of 1.5 allows 1.35 to 1.65.
    EXPECT_NEAR(f.standing, tuned.standing, 0.1 * tuned.standing);
    EXPECT_NEAR(f.walk, tuned.walk, 0.1 * tuned.walk);
    EXPECT_NEAR(f.groundJump, tuned.groundJump, 0.1 * tuned.groundJump);
    EXPECT_NEAR(f.doubleJump, tuned.doubleJump, 0.1 * tuned.doubleJump);
    EXPECT_NEAR(f.recovered, tuned.recovered, 0.1 * tuned.recovered);
  }
}

// A jump pressed between two physics steps, at any of the frames in between, is the same jump.
TEST_F(LabTest, AJumpIsAsHighWhicheverFrameItIsPressedIn) {
  auto jumpHeight = [](float frame, int extraFrames) {
    LabStage::Options o;
    o.frame = frame;
    LabStage stage(o);
    stage.Spawn();
    stage.Frames(static_cast<int>(2.0f / stage.FrameTime()) + extraFrames);
    // Read just before the press, so the result is the rise from where the body stood and cannot
    // be negative.
    float base = stage.Main().y, top = base;
    stage.Controls().Jump();
    for (int i = 0; i < static_cast<int>(1.5f / stage.FrameTime()); ++i) {
      stage.Frame();
      top = std::max(top, stage.Main().y);
    }
    return top - base;
  };
  const float tuned = jumpHeight(1.0f / 60.0f, 0);
  // Each extra frame shifts the press by 60/144, about 0.42, of a 1/60 s step. With whole steps
  // dropped, the five presses are shifted by 0, 0.42, 0.83, 0.25 and 0.67 of a step.
  for (int extra = 0; extra < 5; ++extra) {
    SCOPED_TRACE(extra);
    EXPECT_NEAR(jumpHeight(1.0f / 144.0f, extra), tuned, 0.05f * tuned);
  }
}

}  // namespace
