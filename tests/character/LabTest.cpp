// The tuning's figures in short headless runs with looser bounds than the lab's targets, so a
// change that makes the stickman fall over, stumble or float fails here.
#include <gtest/gtest.h>

#include <vector>

#include "LabScenarios.h"
#include "support/SceneFixture.h"

namespace {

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
      {"stands still upright in the plane", "stand",
       {{"standing_head_height", Bound::AtLeast, 1.45}, {"upright_fraction", Bound::AtLeast, 0.97},
        {"hip_drift", Bound::AtMost, 0.5}, {"max_abs_x", Bound::AtMost, 0.01}}},
      {"walks upright facing the way with steps", "walk",
       {{"speed_h_per_s", Bound::AtLeast, 1.2}, {"upright_fraction", Bound::AtLeast, 0.85},
        {"facing_fraction", Bound::AtLeast, 0.8}, {"max_step_interval_s", Bound::AtMost, 0.9}}},
      {"jumps high, jumps again and leaves walls", "jump",
       {{"ground_jump_h", Bound::AtLeast, 0.85}, {"double_jump_h", Bound::AtLeast, 1.5},
        {"wall_jump_away_speed", Bound::AtLeast, 0.5}}},
      {"staggers from a punch and stands again", "push",
       {{"knockback_h", Bound::AtLeast, 0.4}, {"recovered_fraction", Bound::AtLeast, 0.75}}},
      {"falls limp when dead", "die",
       {{"limp_after_s", Bound::AtMost, 2.5}, {"stays_down", Bound::Exactly, 1.0}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.what);
    LabFigures f = LabScenarios(lengths).Run(scenario.name);
    EXPECT_EQ(f.Get("nan_count"), 0) << "every body stays finite";
    for (const Bound& b : scenario.bounds) {
      double v = f.Get(b.figure);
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
  LabScenarios::Lengths framed = lengths;
  framed.frame = lengths.step;  // a frame per step, said outright
  EXPECT_EQ(LabScenarios(framed).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
  framed.frame = lengths.step / 2;  // two frames a step: the same steps, other frames
  EXPECT_NE(LabScenarios(framed).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
}

}  // namespace
