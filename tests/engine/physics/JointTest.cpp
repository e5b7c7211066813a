/*
 * Checks ball and ragdoll joints: how closely they hold their anchor, what projection, twist
 * limits and springs do, and what happens when a joint or a connected body is destroyed.
 * AnchorSeparation(), the gap between the two bodies at the anchor, is the main measure. Kinematic
 * bodies serve as fixed points where one side should move alone. Forces last for a single step, so
 * a lasting push is applied again before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/RagdollJoint.h"

using engine::BallJoint;
using engine::ForceMode;
using engine::GameObject;
using engine::RagdollJoint;
using engine::Rigidbody;
using engine::Vector3;

namespace {

class JointTest : public physics_test::PhysicsFixture {
 protected:
  Rigidbody* Capsule(const std::string& name, const Vector3& position, float mass, float length = 0.5f) {
    GameObject* go = Object(name, position);
    go->layer = 9;
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.06f;
    capsule->height = length;
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = mass;
    return body;
  }

  // A hinge about world x (the stickman's sideways axis while it faces ±z), like a knee.
  RagdollJoint* Hinge(Rigidbody* lower, Rigidbody* upper, const Vector3& anchor) {
    // The joint lives on the lower body, and the anchor is in that body's local space; the upper
    // body is the connected one.
    auto* j = lower->gameObject->AddComponent<RagdollJoint>();
    j->connectedBody = upper;
    j->anchor = anchor;
    j->axis = Vector3::Right();
    j->swingAxis = Vector3::Up();
    j->lowTwistLimit = -60.0f;
    j->highTwistLimit = 60.0f;
    // With both swings locked at zero, turning about the twist axis within ±60 degrees is the one
    // freedom left.
    j->swing1Limit = 0.0f;
    j->swing2Limit = 0.0f;
    return j;
  }
};

TEST_F(JointTest, ABallJointHoldsTheAnchorAndLetsTheWeaponTurn) {
  Rigidbody* hand = Ball("Hand", {0, 5, 0}, 0.1f);
  hand->isKinematic = true;
  Rigidbody* weapon = Box("Weapon", {0, 5, 0.5f}, {0.1f, 0.1f, 0.8f}, 0.5f);
  auto* joint = hand->gameObject->AddComponent<BallJoint>();
  // Puts the anchor at the weapon's own centre, (0, 0, 0.5) from the hand, so gravity has no lever
  // arm to turn it and any spin comes from the torque below.
  joint->anchor = hand->transform->InverseTransformPoint(weapon->Position());
  joint->connectedBody = weapon;
  Seconds(1.0f);
  EXPECT_LT(joint->AnchorSeparation(), 0.01f);
  EXPECT_NEAR(Vector3::Distance(weapon->Position(), hand->Position()), 0.5f, 0.01f);
  weapon->AddTorque({10, 0, 0}, ForceMode::VelocityChange);
  Step();
  Seconds(0.3f);
  // Starting from 10 rad/s, some damping is allowed for; a joint that locked rotation would stop
  // it dead.
  EXPECT_GT(std::fabs(weapon->AngularVelocity().x), 0.5f) << "turns freely about the anchor";
  EXPECT_LT(joint->AnchorSeparation(), 0.02f);
}

TEST_F(JointTest, ProjectionPullsTheConnectedBodyBackToTheAnchor) {
  Rigidbody* hand = Ball("Hand", {0, 5, 0}, 0.1f);
  hand->isKinematic = true;
  Rigidbody* weapon = Ball("Weapon", {0, 5, 0.5f}, 0.1f, 0.5f);
  auto* joint = hand->gameObject->AddComponent<BallJoint>();
  joint->anchor = {0, 0, 0.5f};
  joint->connectedBody = weapon;
  joint->enableProjection = true;
  joint->projectionDistance = 0.05f;
  Step();
  // At 200 units/s the weapon would travel over 3 units in one step, far beyond the projection
  // distance.
  weapon->AddForce({0, 0, 200}, ForceMode::VelocityChange);
  Step();
  // The gap may be as wide as projectionDistance but no wider, apart from rounding.
  EXPECT_LE(joint->AnchorSeparation(), 0.05f + 1e-4f);
}

TEST_F(JointTest, DestroyingAJointSetsTheBodiesApart) {
  Rigidbody* hand = Ball("Hand", {0, 5, 0}, 0.1f);
  hand->isKinematic = true;
  Rigidbody* weapon = Ball("Weapon", {0, 4.5f, 0}, 0.1f);
  auto* joint = hand->gameObject->AddComponent<BallJoint>();
  joint->anchor = {0, -0.5f, 0};
  joint->connectedBody = weapon;
  Seconds(0.5f);
  EXPECT_NEAR(weapon->Position().y, 4.5f, 0.01f);
  engine::Destroy(joint);
  Seconds(0.5f);
  // Half a second of free fall is about 1.2 units at ordinary gravity, enough to tell falling from
  // a sagging joint.
  EXPECT_LT(weapon->Position().y, 3.5f);
}

TEST_F(JointTest, AHandWhoseWeaponIsDestroyedIsLetGo) {
  Rigidbody* hand = Ball("Hand", {0, 5, 0}, 0.1f);
  Rigidbody* weapon = Ball("Weapon", {0, 5.5f, 0}, 0.1f);
  // The roles are swapped here: the weapon is the fixed point and the hand hangs from it.
  weapon->isKinematic = true;
  auto* joint = hand->gameObject->AddComponent<BallJoint>();
  joint->anchor = {0, 0.5f, 0};
  joint->connectedBody = weapon;
  Seconds(0.5f);
  EXPECT_NEAR(hand->Position().y, 5.0f, 0.02f) << "hangs from the weapon";
  engine::Destroy(weapon->gameObject);
  Seconds(0.5f);
  // Losing the connected body must switch the joint off. Treating it as an empty connectedBody
  // would tie the hand to the world instead.
  EXPECT_FALSE(joint->IsActive());
  EXPECT_LT(hand->Position().y, 4.0f) << "falls instead of sticking to where the weapon was";
}

TEST_F(JointTest, AHandWhoseWeaponGoesBeforeTheJointIsMadeHoldsNothing) {
  Rigidbody* hand = Ball("Hand", {0, 5, 0}, 0.1f);
  Rigidbody* weapon = Ball("Weapon", {0, 5.5f, 0}, 0.1f);
  auto* joint = hand->gameObject->AddComponent<BallJoint>();
  // Disabled before it is set up, so no joint is made while the weapon still exists.
  joint->SetEnabled(false);
  joint->anchor = {0, 0.5f, 0};
  joint->connectedBody = weapon;
  engine::Destroy(weapon->gameObject);
  // The weapon goes at the end of this frame, so the joint has to be enabled after it.
  Step();
  // As a hand picks up a weapon in the step it goes: the joint is first made after it went.
  joint->SetEnabled(true);
  Seconds(0.5f);
  // A joint whose body has been destroyed must be told apart from one that was never given a body,
  // as the latter hangs from the world.
  EXPECT_FALSE(joint->IsActive());
  EXPECT_LT(hand->Position().y, 4.0f) << "falls instead of hanging from the world";
}

// A limb landing first at speed sinks into the floor; the correction that lifts it out moves what
// it is joined to along with it instead of tearing the joint open.
TEST_F(JointTest, ALimbPushedOutOfTheFloorTakesItsNeighbourAlong) {
  Floor();
  Rigidbody* upper = Capsule("Thigh", {0, 0.9f, 0}, 3);
  Rigidbody* lower = Capsule("Shin", {0, 0.4f, 0}, 1);
  RagdollJoint* knee = Hinge(lower, upper, {0, 0.25f, 0});
  Step();
  // At 12 units/s both limbs move 0.2 a step, over three times the capsule radius of 0.06, so the
  // shin can sink well in before it is stopped.
  for (Rigidbody* b : {upper, lower}) b->SetVelocity({0, -12, 0});
  float worst = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    // Keeps the worst gap of the whole landing, since one that opens and closes again would not
    // show at the end.
    worst = std::max(worst, knee->AnchorSeparation());
  }
  EXPECT_GT(lower->Position().y, 0.2f) << "out of the floor";
  EXPECT_LT(worst, 0.01f);
}

TEST_F(JointTest, RagdollProjectionClosesAGapAndKeepsTheMomentum) {
  // Without gravity the blow is the one outside source of momentum, which makes the sum below easy
  // to predict.
  world->SetGravity(Vector3::Zero());
  Rigidbody* upper = Capsule("UpperArm", {0, 5.5f, 0}, 2);
  Rigidbody* lower = Capsule("LowerArm", {0, 5, 0}, 1);
  RagdollJoint* elbow = Hinge(lower, upper, {0, 0.25f, 0});
  elbow->enableProjection = true;
  elbow->projectionDistance = 0.01f;
  Step();
  // Far more than the solver can carry in one step: left alone, the joint gapes.
  lower->AddForce({0, 0, 150}, ForceMode::VelocityChange);
  Step();
  EXPECT_LE(elbow->AnchorSeparation(), 0.01f + 1e-4f);
  // The blow gives mass 1 a speed of 150, so the two bodies together must still carry 150 in z. A
  // projection that moved one body or changed its speed alone would break this sum.
  Vector3 momentum = upper->Velocity() * upper->mass + lower->Velocity() * lower->mass;
  EXPECT_NEAR(momentum.z, 150.0f, 1.5f);
  EXPECT_NEAR(momentum.y, 0.0f, 1.5f);
  elbow->enableProjection = false;
  // The same blow with projection off proves that projection, and not the solver, closed the gap
  // before.
  lower->AddForce({0, 0, 150}, ForceMode::VelocityChange);
  Step();
  EXPECT_GT(elbow->AnchorSeparation(), 0.1f) << "off, the same blow opens the joint";
}

TEST_F(JointTest, ARagdollJointStopsAtItsTwistLimitsAndLocksItsSwings) {
  Rigidbody* thigh = Capsule("Thigh", {0, 5, 0}, 3);
  thigh->isKinematic = true;
  Rigidbody* shin = Capsule("Shin", {0, 4.5f, 0}, 1);
  RagdollJoint* knee = Hinge(shin, thigh, {0, 0.25f, 0});
  shin->useGravity = false;
  Step();
  shin->AddTorque({30, 0, 0}, ForceMode::Acceleration);
  for (int i = 0; i < 120; ++i) {
    // Acceleration mode leaves out mass and inertia. Two seconds at 30 rad/s² would spin a free
    // shin round several times, so ending near 60 degrees shows the limit at work.
    shin->AddTorque({30, 0, 0}, ForceMode::Acceleration);
    Step();
  }
  EXPECT_NEAR(knee->TwistAngle(), 60.0f, 3.0f);
  EXPECT_LT(knee->AnchorSeparation(), 0.01f);
  for (int i = 0; i < 60; ++i) {
    // Pushes about y and z, the two directions the hinge locks.
    shin->AddTorque({0, 30, 30}, ForceMode::Acceleration);
    Step();
  }
  // The shin's long axis. Its x part stays zero as long as the shin keeps to the y-z plane in
  // which the hinge turns.
  Vector3 along = shin->transform->Up();
  EXPECT_NEAR(along.x, 0.0f, 0.02f) << "no swing out of the hinge's plane";
}

TEST_F(JointTest, ASoftTwistLimitGivesWayAndTheSpringCanBeStiffenedWhileRunning) {
  Rigidbody* thigh = Capsule("Thigh", {0, 5, 0}, 3);
  thigh->isKinematic = true;
  Rigidbody* shin = Capsule("Shin", {0, 4.5f, 0}, 1);
  RagdollJoint* knee = Hinge(shin, thigh, {0, 0.25f, 0});
  knee->lowTwistLimit = -10.0f;
  knee->highTwistLimit = 10.0f;
  knee->twistLimitSpring = {4.0f, 0.5f};
  shin->useGravity = false;
  // Holds a steady torque for 180 steps, three seconds, so the knee can settle, and returns the
  // twist in degrees. Each call goes on from the pose the last one left.
  auto bendUnder = [&](float torque) {
    for (int i = 0; i < 180; ++i) {
      shin->AddTorque({torque, 0, 0}, ForceMode::Force);
      Step();
    }
    return knee->TwistAngle();
  };
  float soft = bendUnder(0.5f);
  EXPECT_GT(soft, 12.0f) << "a weak spring lets the knee past its limit";
  // Changed on a running joint, which must take it over without being made anew.
  knee->twistLimitSpring = {40.0f, 5.0f};
  float stiff = bendUnder(0.5f);
  EXPECT_GT(stiff, 10.0f);
  // Under the same torque the stiffer spring must bring the knee back by more than 3 degrees, yet
  // leave it just past 10.
  EXPECT_LT(stiff, soft - 3.0f);
  // A zero spring means a hard limit, not a limit without any resistance.
  knee->twistLimitSpring = {0.0f, 0.0f};
  EXPECT_NEAR(bendUnder(0.5f), 10.0f, 1.5f) << "a hard limit again";
}

// Eleven capsules end to end, masses in neighbour ratios of up to 3:1, hanging from a fixed point
// and kicked about, for ten minutes at 60 Hz with one second at 120 Hz.
TEST_F(JointTest, AChainOfElevenBodiesSurvivesTenMinutesWithoutStretching) {
  Floor();
  const float masses[11] = {3, 1, 3, 1, 2, 6, 2, 1, 3, 9, 3};
  std::vector<Rigidbody*> links;
  std::vector<RagdollJoint*> joints;
  for (int i = 0; i < 11; ++i) {
    // Zig-zag in the plane so that gravity bends every joint from the start.
    Vector3 at{0, 7.0f - 0.5f * static_cast<float>(i), i % 2 ? 0.1f : -0.1f};
    Rigidbody* link = Capsule("Link", at, masses[i]);
    link->transform->SetRotation(engine::Quaternion::Euler(i % 2 ? 11.5f : -11.5f, 0, 0));
    links.push_back(link);
  }
  // No connectedBody is set, so the top link is held to the world at its upper end and carries the
  // whole chain.
  auto* top = links[0]->gameObject->AddComponent<RagdollJoint>();
  top->anchor = {0, 0.25f, 0};
  top->lowTwistLimit = -80.0f;
  top->highTwistLimit = 80.0f;
  top->swing1Limit = top->swing2Limit = 0.0f;
  joints.push_back(top);
  for (int i = 1; i < 11; ++i) {
    RagdollJoint* j = Hinge(links[i], links[i - 1], {0, 0.25f, 0});
    // Joints 3, 6 and 9 get a soft twist limit, so both kinds of limit are put under load in one
    // chain.
    j->twistLimitSpring = i % 3 == 0 ? RagdollJoint::Spring{4.0f, 0.0f} : RagdollJoint::Spring{};
    joints.push_back(j);
  }
  const int stepsPerMinute = 60 * 60;
  float worst = 0.0f;
  bool finite = true;
  // Runs after each step, so a short stretch or a passing bad value is caught. The finite flag is
  // needed as well: std::max keeps the old worst when the new separation is NaN, because a
  // comparison with NaN is false.
  auto check = [&] {
    for (Rigidbody* l : links) finite = finite && l->Position().IsFinite() && l->Velocity().IsFinite();
    for (RagdollJoint* j : joints) worst = std::max(worst, j->AnchorSeparation());
  };
  for (int step = 0; step < 10 * stepsPerMinute; ++step) {
    // Halfway through, one second runs as 120 frames of 1/120 s, so the change of step hits a
    // chain in motion; the normal step is then restored.
    if (step == 5 * stepsPerMinute) {
      engine::Time::SetFixedDeltaTime(1.0f / 120.0f);
      for (int k = 0; k < 120; ++k) {
        scene->Frame(1.0f / 120.0f);
        check();
      }
      engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
    // Kicks one link every 240 steps, which is four seconds, taking the links in turn. Step 0
    // kicks link 0 with -6 and step 240 kicks link 1 with +6, so the direction alternates.
    if (step % 240 == 0) {
      Rigidbody* kicked = links[static_cast<size_t>(step / 240) % links.size()];
      kicked->AddForce({0, 2, step % 480 ? 6.0f : -6.0f}, ForceMode::VelocityChange);
    }
    Step();
    check();
  }
  EXPECT_TRUE(finite);
  EXPECT_LE(worst, 0.05f);
  EXPECT_GT(links[10]->Position().y, -1.0f) << "still hanging together";
}

}  // namespace
