/*
 * Pushes a ball that floats without gravity and compares its velocity with values worked out by
 * hand. The Add calls queue a push that takes effect in the following step, so the tests push,
 * step and then read. Later tests cover pushes off the centre, explosions, a force component and
 * the limits on spin.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/ConstantForce.h"

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Must equal the step the fixture runs, since the expected values for Force and Acceleration are
// multiples of it.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;

struct PushCase {
  ForceMode mode;
  bool angular;
  float mass;
  float expected;  // Δ of the speed along z after one step, for a push of 6 along z
};

std::string Describe(const PushCase& c) {
  // Indexed by the mode's numeric value, so the names must stand in the order of the enum.
  const char* names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
  return std::string(c.angular ? "torque " : "force ") + names[static_cast<int>(c.mode)] + " mass " +
         std::to_string(c.mass);
}

class PushTest : public physics_test::PhysicsFixture {
 protected:
  // Gravity and angular drag are off and the spin limit is far above the fastest case, 60 for an
  // impulse torque on mass 1, so that the push alone sets the result.
  Rigidbody* FreeBall(float mass) {
    Rigidbody* b = Ball("ball", {0, 5, 0}, kRadius, mass);
    b->useGravity = false;
    b->angularDrag = 0.0f;
    b->maxAngularVelocity = 1000.0f;
    return b;
  }
};

// A solid sphere's inertia is 0.4·m·r²; the torques below divide by it.
float Inertia(float mass) { return 0.4f * mass * kRadius * kRadius; }

TEST_F(PushTest, EachKindOfPushChangesTheVelocityByItsRuleForMassesOneAndTen) {
  // Force and Impulse divide by the mass, or by the inertia for a torque; the other two ignore
  // both. A force of 6 on mass 10 gives 6 / 60 / 10 = 0.01, and an impulse torque on mass 1 gives
  // 6 / 0.1 = 60.
  const PushCase cases[] = {
      {ForceMode::Force, false, 1, 6 * kStep / 1},      {ForceMode::Force, false, 10, 6 * kStep / 10},
      {ForceMode::Acceleration, false, 1, 6 * kStep},   {ForceMode::Acceleration, false, 10, 6 * kStep},
      {ForceMode::Impulse, false, 1, 6.0f / 1},         {ForceMode::Impulse, false, 10, 6.0f / 10},
      {ForceMode::VelocityChange, false, 1, 6},         {ForceMode::VelocityChange, false, 10, 6},
      {ForceMode::Force, true, 1, 6 * kStep / Inertia(1)}, {ForceMode::Force, true, 10, 6 * kStep / Inertia(10)},
      {ForceMode::Acceleration, true, 1, 6 * kStep},    {ForceMode::Acceleration, true, 10, 6 * kStep},
      {ForceMode::Impulse, true, 1, 6 / Inertia(1)},    {ForceMode::Impulse, true, 10, 6 / Inertia(10)},
      {ForceMode::VelocityChange, true, 1, 6},          {ForceMode::VelocityChange, true, 10, 6},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    Rigidbody* b = FreeBall(c.mass);
    Step();  // the body exists and rests
    if (c.angular) {
      b->AddTorque({0, 0, 6}, c.mode);
    } else {
      b->AddForce({0, 0, 6}, c.mode);
    }
    Vector3 before = c.angular ? b->AngularVelocity() : b->Velocity();
    EXPECT_EQ(before, Vector3::Zero()) << "a push acts only in the next step";
    Step();
    Vector3 after = c.angular ? b->AngularVelocity() : b->Velocity();
    EXPECT_NEAR(after.z, c.expected, 1e-4f * std::max(1.0f, c.expected));
    EXPECT_NEAR(after.x, 0.0f, 1e-6f);
    EXPECT_NEAR(after.y, 0.0f, 1e-6f);
    Step();
    Vector3 later = c.angular ? b->AngularVelocity() : b->Velocity();
    EXPECT_NEAR(later.z, after.z, 1e-4f * std::max(1.0f, c.expected)) << "a push acts once";
    // The next ball starts at the same point, so this one has to be gone before it is made.
    engine::Destroy(b->gameObject);
    Step();
  }
}

TEST_F(PushTest, PushesOfOneFrameAddUp) {
  Rigidbody* b = FreeBall(2);
  Step();
  b->AddForce({1, 0, 0}, ForceMode::Impulse);
  b->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  b->AddForce({60, 0, 0}, ForceMode::Acceleration);
  Step();
  // The impulse gives 1 / 2 = 0.5 and the acceleration 60 / 60 = 1; the velocity change on y
  // ignores the mass of 2.
  EXPECT_NEAR(b->Velocity().x, 0.5f + 1.0f, 1e-5f);
  EXPECT_NEAR(b->Velocity().y, 3.0f, 1e-5f);
}

TEST_F(PushTest, APushAtAPointOffTheCentreAlsoSpinsTheBody) {
  Rigidbody* b = FreeBall(1);
  Step();
  // An impulse of 1 along z, 0.5 above the centre: Δv = 1, Δω = (r × J) / I = 0.5 / 0.1 about x.
  b->AddForceAtPosition({0, 0, 1}, b->WorldCenterOfMass() + Vector3{0, 0.5f, 0}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(b->Velocity().z, 1.0f, 1e-4f);
  EXPECT_NEAR(b->AngularVelocity().x, 0.5f / Inertia(1), 1e-3f);
  Vector3 top = b->WorldCenterOfMass() + Vector3{0, 0.5f, 0};
  // The spin of 5 adds 5 · 0.5 = 2.5 to the centre's speed of 1, so the top moves at 3.5.
  EXPECT_NEAR(b->GetPointVelocity(top).z, 1.0f + 0.5f * 0.5f / Inertia(1), 1e-3f);
}

TEST_F(PushTest, ExplosionPushFallsOffLinearlyToNothingAtTheRadius) {
  const float force = 12.0f, radius = 4.0f;
  struct Case {
    float distance;
    float expected;
  };
  // The push is force · (1 - distance / radius), measured to the body's centre: at 1 it is 12 ·
  // 0.75 = 9, at 3.99 it is 12 · 0.0025 = 0.03. Beyond the radius it stays 0 rather than turning
  // negative.
  for (Case c : {Case{0.0f, 12.0f}, Case{1.0f, 9.0f}, Case{2.0f, 6.0f}, Case{3.99f, 0.03f}, Case{4.0f, 0.0f},
                 Case{6.0f, 0.0f}}) {
    SCOPED_TRACE(c.distance);
    Rigidbody* b = FreeBall(1);
    b->SetPosition({0, 5, c.distance});
    Step();
    b->AddExplosionForce(force, {0, 5, 0}, radius, 0.0f, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(b->Velocity().Magnitude(), c.expected, 1e-4f);
    if (c.distance > 0.0f && c.expected > 0.0f) {
      EXPECT_GT(b->Velocity().z, 0.0f) << "away from the centre";
    }
    engine::Destroy(b->gameObject);
    Step();
  }
}

TEST_F(PushTest, ExplosionPushPointsFromTheLoweredCentre) {
  Rigidbody* b = FreeBall(1);
  b->SetPosition({0, 5, 1});
  Step();
  // Lowered by 1, the centre sits at (0, 4, 0): the push leans up at 45°.
  b->AddExplosionForce(10.0f, {0, 5, 0}, 10.0f, 1.0f, ForceMode::VelocityChange);
  Step();
  Vector3 v = b->Velocity();
  EXPECT_NEAR(v.y, v.z, 1e-4f);
  // The real centre is 1 away, giving 10 · (1 - 1 / 10) = 9; the lowered one is 1.41 away and
  // would give about 8.59.
  EXPECT_NEAR(v.Magnitude(), 9.0f, 1e-4f) << "the falloff counts from the real centre";
}

TEST_F(PushTest, ConstantForcePushesEveryStepWhileEnabled) {
  Rigidbody* b = FreeBall(2);
  auto* push = b->gameObject->AddComponent<engine::ConstantForce>();
  push->force = {0, 0, 4};
  Step(3);
  EXPECT_NEAR(b->Velocity().z, 3 * 4 * kStep / 2, 1e-5f);
  push->SetEnabled(false);
  float held = b->Velocity().z;
  Step(3);
  EXPECT_NEAR(b->Velocity().z, held, 1e-6f);
}

TEST_F(PushTest, AngularDragAndSpeedLimitActEveryStep) {
  Rigidbody* b = FreeBall(1);
  b->angularDrag = 3.0f;
  Step();
  b->SetAngularVelocity({0, 2, 0});
  Step();
  // Drag divides by 1 + step · drag: 2 / 1.05 = 1.9048. Multiplying by 1 - 0.05 would give 1.9,
  // which the tolerance tells apart.
  EXPECT_NEAR(b->AngularVelocity().y, 2.0f / (1.0f + kStep * 3.0f), 1e-4f);
  b->angularDrag = 0.0f;
  b->maxAngularVelocity = 7.0f;
  b->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(b->AngularVelocity().Magnitude(), 7.0f, 1e-3f);
}

}  // namespace
