/*
 * Drives one particle system, rebuilt for each test, through bursts, steady emission, pausing and
 * its particle cap. Tests adjust its settings before calling Play, step simulated time, then read
 * back the particle count, state or velocities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Vector3;

class ParticleSystemTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ps = scene->CreateObject("fx")->AddComponent<engine::ParticleSystem>();
    ps->transform->SetPosition(Vector3(0, 1, 2));
    // Forward is level and points down negative z, the axis the cone test measures against.
    ps->transform->SetRotation(engine::Quaternion::LookRotation(Vector3(0, 0, -1)));
    ps->burstCount = 50;
    ps->lifetime = {0.5f, 1.0f};
    ps->startSpeed = {2.0f, 4.0f};
    ps->coneAngle = 20.0f;
    Frames(1);
  }
  engine::ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenStops) {
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 50);
  EXPECT_TRUE(ps->IsPlaying());
  // Still short of the shortest lifetime, 0.5 s; the next step brings the total to 1.05 s, past
  // the longest, 1.0 s.
  Seconds(0.45f);
  EXPECT_EQ(ps->ParticleCount(), 50);
  Seconds(0.6f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

// Every particle leaves within the cone round the forward axis, at a speed in range.
TEST_F(ParticleSystemTest, EmitsIntoTheConeAroundForward) {
  ps->Play();
  Frames(1);
  float cosCone = std::cos(20.0f * 3.14159265f / 180.0f);
  for (const auto& p : ps->Particles()) {
    float speed = p.velocity.Magnitude();
    EXPECT_GE(speed, 2.0f - 1e-3f);
    EXPECT_LE(speed, 4.0f + 1e-3f);
    // The dot product of two unit vectors is the cosine of their angle, so within 20 degrees means
    // at least about 0.94.
    EXPECT_GE(Vector3::Dot(p.velocity / speed, Vector3(0, 0, -1)), cosCone - 1e-4f);
  }
}

TEST_F(ParticleSystemTest, HangsStillAtTimeScaleZeroAndFallsWithGravity) {
  ps->gravityModifier = 1.0f;
  // With no spread the launch is level, so a downward velocity later can come only from gravity.
  ps->coneAngle = 0.0f;
  ps->Play();
  Frames(1);
  auto before = ps->Particles();
  engine::Time::SetTimeScale(0.0f);
  Frames(30);
  ASSERT_EQ(ps->Particles().size(), before.size());
  EXPECT_EQ(ps->Particles()[0].position, before[0].position);
  EXPECT_EQ(ps->Particles()[0].age, before[0].age);
  engine::Time::SetTimeScale(1.0f);
  Frames(12);
  for (const auto& p : ps->Particles()) EXPECT_LT(p.velocity.y, 0.0f);
}

TEST_F(ParticleSystemTest, RateEmitsForItsDurationUnlessStopped) {
  ps->burstCount = 0;
  ps->emissionRate = 60.0f;
  ps->duration = 0.5f;
  // Outlasts the whole test, so the count equals what was emitted: 60 per second for 0.5 s gives
  // 30.
  ps->lifetime = {5.0f, 5.0f};
  ps->Play();
  Seconds(1.0f);
  EXPECT_NEAR(ps->ParticleCount(), 30, 1);
  EXPECT_FALSE(ps->IsEmitting());
  ps->looping = true;
  ps->Play();
  Seconds(0.25f);
  ps->Stop();
  int count = ps->ParticleCount();
  Seconds(0.25f);
  EXPECT_EQ(ps->ParticleCount(), count);
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  ps->maxParticles = 70;
  ps->Play();
  // Two bursts of 50 with no frame between would make 100 without the cap.
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 70);
}

}  // namespace
