// The tuning's figures in short headless runs with looser bounds than the lab's targets, so a
// change that makes the stickman fall over, stumble or float fails here.
#include <gtest/gtest.h>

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

TEST_F(LabTest, StandsStillUprightInThePlane) {
  LabFigures f = LabScenarios(lengths).Stand();
  EXPECT_GT(f.Get("standing_head_height"), 1.45);
  EXPECT_EQ(f.Get("nan_count"), 0);
  EXPECT_GE(f.Get("upright_fraction"), 0.97);
  EXPECT_LE(f.Get("hip_drift"), 0.5);
  EXPECT_LE(f.Get("max_abs_x"), 0.01);
}

TEST_F(LabTest, WalksUprightFacingTheWayWithSteps) {
  LabFigures f = LabScenarios(lengths).Walk();
  EXPECT_EQ(f.Get("nan_count"), 0);
  EXPECT_GE(f.Get("speed_h_per_s"), 1.2);
  EXPECT_GE(f.Get("upright_fraction"), 0.85);
  EXPECT_GE(f.Get("facing_fraction"), 0.8);
  EXPECT_LE(f.Get("max_step_interval_s"), 0.9);
}

TEST_F(LabTest, JumpsHighJumpsAgainAndLeavesWalls) {
  LabFigures f = LabScenarios(lengths).Jump();
  EXPECT_EQ(f.Get("nan_count"), 0);
  EXPECT_GE(f.Get("ground_jump_h"), 0.85);
  EXPECT_GE(f.Get("double_jump_h"), 1.5);
  EXPECT_GT(f.Get("wall_jump_away_speed"), 0.5);
}

TEST_F(LabTest, StaggersFromAPunchAndStandsAgain) {
  LabFigures f = LabScenarios(lengths).Push();
  EXPECT_EQ(f.Get("nan_count"), 0);
  EXPECT_GE(f.Get("knockback_h"), 0.4);
  EXPECT_GE(f.Get("recovered_fraction"), 0.75);
}

TEST_F(LabTest, FallsLimpWhenDead) {
  LabFigures f = LabScenarios(lengths).Die();
  EXPECT_EQ(f.Get("nan_count"), 0);
  EXPECT_LE(f.Get("limp_after_s"), 2.5);
  EXPECT_EQ(f.Get("stays_down"), 1.0);
}

TEST_F(LabTest, SameScriptGivesTheSameFigures) {
  lengths.walkSeconds = 3.0f;
  EXPECT_EQ(LabScenarios(lengths).Walk().Json(true), LabScenarios(lengths).Walk().Json(true));
}

}  // namespace
