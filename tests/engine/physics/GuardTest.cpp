/*
 * Feeds NaN, infinity and overflowing numbers into bodies and checks that poses and velocities
 * come back finite. Two reports are told apart: a recovery handler is called each time a body goes
 * bad, while the log gets a single line for a repeated cause. The trouble must not spread to
 * jointed or nearby bodies.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/PhysicsRecoveryHandler.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Recovery : public engine::Component, public engine::PhysicsRecoveryHandler {
 public:
  std::vector<Rigidbody*> told;
  void OnPhysicsNonFinite(Rigidbody& body) override { told.push_back(&body); }
};

class GuardTest : public physics_test::PhysicsFixture {};

// Counts matching lines in the shared log, so the expected values rely on a test starting with
// none.
int ErrorLines() { return engine::Log::Count("non-finite"); }

TEST_F(GuardTest, ANonFiniteBodyIsPutBackReportedOnceAndHandedToItsObject) {
  Floor();
  GameObject* stickman = Object("Stickman", {0, 0, 0});
  // The handler sits on the parent of the body's object, so being told proves that the report
  // travels up the hierarchy.
  auto* recovery = stickman->AddComponent<Recovery>();
  GameObject* part = Object("Arm", {0, 2, 0}, &stickman->transform);
  part->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* arm = part->AddComponent<Rigidbody>();
  Rigidbody* hand = Ball("Hand", {0, 2, 0.4f}, 0.1f);
  auto* joint = part->AddComponent<engine::BallJoint>();
  // The anchor is where the hand's centre already is, so the joint starts closed.
  joint->anchor = {0, 0, 0.4f};
  joint->connectedBody = hand;
  Rigidbody* bystander = Box("Bystander", {0, 0.25f, 0.3f}, {0.5f, 0.5f, 0.5f});
  Seconds(0.5f);
  Vector3 before = arm->Position();

  // The force is stored now and reaches the velocity in the next step, which is where the bad
  // value has to be caught.
  arm->AddForce({kNaN, 0, 0}, ForceMode::Impulse);
  Step();
  EXPECT_TRUE(arm->Position().IsFinite());
  EXPECT_TRUE(arm->Velocity().IsFinite());
  EXPECT_LT(Vector3::Distance(arm->Position(), before), 0.1f) << "back where it was";
  ASSERT_EQ(recovery->told.size(), 1u);
  EXPECT_EQ(recovery->told[0], arm);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(hand->Position().IsFinite()) << "its joint partner is untouched";
  EXPECT_TRUE(bystander->Position().IsFinite());

  arm->SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
  Step();
  // The handler is told again although the log stays at one line; recovery must not depend on the
  // report being new.
  EXPECT_EQ(recovery->told.size(), 2u);
  EXPECT_EQ(ErrorLines(), 1) << "reported once";
  Seconds(1.0f);
  for (Rigidbody* b : {arm, hand, bystander}) {
    EXPECT_TRUE(b->Position().IsFinite());
    EXPECT_TRUE(b->Velocity().IsFinite());
  }
  // The joint still holds after two recoveries, so putting the arm back did not break its link to
  // the hand.
  EXPECT_LT(joint->AnchorSeparation(), 0.02f);
}

// A number that poisons every copy of one template gives one line, however many bodies it hits.
TEST_F(GuardTest, ManyBodiesGoneBadForOneCauseGiveOneLine) {
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 20; ++i) {
    GameObject* stickman = Object("You", {static_cast<float>(i), 3, 0});
    GameObject* part = Object("Torso", {static_cast<float>(i), 3, 0}, &stickman->transform);
    part->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    bodies.push_back(part->AddComponent<Rigidbody>());
  }
  Step();
  for (int step = 0; step < 5; ++step) {
    // 3e38 is itself finite, just below the float limit of about 3.4e38. Squaring it or adding two
    // of them overflows, so a check of the input alone would let it through.
    for (Rigidbody* b : bodies) b->AddForce({3e38f, 3e38f, 0}, ForceMode::Impulse);
    Step();
  }
  // Up to 20 bodies in 5 rounds go bad, and still only one line is allowed.
  EXPECT_EQ(ErrorLines(), 1);
  for (Rigidbody* b : bodies) EXPECT_TRUE(b->Position().IsFinite());
}

TEST_F(GuardTest, ANonFiniteTeleportIsIgnored) {
  Rigidbody* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  Step();
  // The NaN enters through the transform this time, so the body must refuse it when it picks up
  // the moved pose.
  ball->transform->SetPosition({kNaN, 0, 0});
  Step();
  EXPECT_TRUE(ball->Position().IsFinite());
  EXPECT_TRUE(ball->WorldCenterOfMass().IsFinite());
}

}  // namespace
