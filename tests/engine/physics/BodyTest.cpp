/*
 * Checks how rigid bodies and the transforms of their objects keep in step when either side moves,
 * and how bodies react to changes of colliders, scale, kinematic state or the world itself. The
 * fixture's Object takes a world position even when a parent is given, and a step lasts 1/60 s.
 * Transform and collider changes are made between steps, and the poses, contacts and raycasts that
 * follow from them are read after the next one.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

namespace {

class BodyTest : public physics_test::PhysicsFixture {};

TEST_F(BodyTest, AKinematicChildFollowsItsMovingParent) {
  GameObject* arena = Object("Arena", {0, 0, 0});
  GameObject* prop = Object("Prop", {0, 1, 0}, &arena->transform);
  prop->AddComponent<engine::BoxCollider>();
  auto* body = prop->AddComponent<Rigidbody>();
  body->isKinematic = true;
  Rigidbody* ball = Ball("Ball", {0, 1, 3}, 0.4f);
  ball->useGravity = false;
  Step();

  for (int i = 1; i <= 60; ++i) {
    // Moves 0.1 a step, so after 60 steps the arena and its prop stand at z = 6.
    arena->transform.SetPosition({0, 0, 0.1f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(body->WorldCenterOfMass().z, 6.0f, 1e-4f) << "the body rides along";
  EXPECT_NEAR(prop->transform.Position().z, 6.0f, 1e-4f);
  // At height 1.45 the ray passes over the ball, whose top is at 1.4, and meets the box, whose top
  // is at 1.5.
  auto hit = Physics::Raycast({0, 1.45f, 10}, {0, 0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, body);
  EXPECT_NEAR(hit->point.z, 6.5f, 1e-3f) << "queries see it where it is";
  // Just touching the face at 6.5, a ball of radius 0.4 has its centre at 6.9; 6.8 allows for some
  // overlap.
  EXPECT_GT(ball->Position().z, 6.8f) << "what it met was pushed out of its way";
  EXPECT_LT(ball->Velocity().z, 1.0f) << "but not thrown: a transform moves a kinematic body at rest";
}

TEST_F(BodyTest, AKinematicBodyMovedByMovePositionCarriesItsSpeedIntoContacts) {
  Rigidbody* paddle = Box("Paddle", {0, 1, 0}, {1, 1, 1});
  paddle->isKinematic = true;
  Rigidbody* ball = Ball("Ball", {0, 1, 3}, 0.4f);
  ball->useGravity = false;
  Step();
  for (int i = 1; i <= 60; ++i) {
    // Unlike setting the transform, MovePosition gives the body a velocity: 0.1 in 1/60 s is 6
    // units/s.
    paddle->MovePosition({0, 1, 0.1f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(paddle->Velocity().z, 6.0f, 1e-3f);
  EXPECT_GT(ball->Position().z, 6.8f);
  EXPECT_GT(ball->Velocity().z, 5.0f) << "shoved along at the paddle's 6 units/s";
}

TEST_F(BodyTest, SettingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
  Rigidbody* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  ball->useGravity = false;
  Step();
  ball->SetVelocity({1, 0, 0});
  ball->transform->SetPosition({0, 5, 10});
  Step();
  EXPECT_NEAR(ball->Position().z, 10.0f, 1e-5f);
  // One step at 1 unit/s adds 1/60 in x. The jump of 10 in z must not be turned into speed.
  EXPECT_NEAR(ball->Position().x, 1.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(ball->Velocity().x, 1.0f, 1e-6f);
}

TEST_F(BodyTest, MovingTheParentOfADynamicBodyTakesTheBodyAlong) {
  GameObject* stickman = Object("Stickman", {0, 0, 0});
  GameObject* part = Object("Hip", {0, 5, 0}, &stickman->transform);
  part->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* hip = part->AddComponent<Rigidbody>();
  hip->useGravity = false;
  Step();
  // The move is made on the parent, not on the body's own object; the body must notice it instead
  // of writing its old pose back.
  stickman->transform.SetPosition({0, 0, -4});
  Step();
  EXPECT_NEAR(hip->WorldCenterOfMass().z, -4.0f, 1e-5f);
  EXPECT_NEAR(part->transform.Position().z, -4.0f, 1e-5f);
}

TEST_F(BodyTest, NestedDynamicBodiesWriteTheirWorldPosesBack) {
  GameObject* upper = Object("Upper", {0, 5, 0});
  upper->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* a = upper->AddComponent<Rigidbody>();
  GameObject* lower = Object("Lower", {0, 3, 0}, &upper->transform);
  lower->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* b = lower->AddComponent<Rigidbody>();
  a->useGravity = false;
  b->useGravity = false;
  Step();
  a->SetVelocity({0, 0, 6});
  b->SetVelocity({0, 0, -6});
  // Ten steps at 6 units/s cover 1 unit, in opposite directions. Carried along by its parent, the
  // lower body would end at 0 instead of -1.
  Step(10);
  EXPECT_NEAR(upper->transform.Position().z, 1.0f, 1e-4f);
  EXPECT_NEAR(lower->transform.Position().z, -1.0f, 1e-4f) << "not dragged by its parent's write-back";
  EXPECT_NEAR(b->WorldCenterOfMass().z, -1.0f, 1e-4f);
}

TEST_F(BodyTest, CollidersOnChildObjectsMakeOneBodyWithItsMassAtTheirCentre) {
  Floor();
  GameObject* root = Object("Dumbbell", {0, 2, 0});
  // The body's own object has no collider; its shape and mass centre come from the children added
  // below.
  auto* body = root->AddComponent<Rigidbody>();
  for (float z : {-1.0f, 1.0f}) {
    GameObject* end = Object("End", {0, 2, z}, &root->transform);
    end->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  }
  GameObject* heavy = Object("Weight", {0, 2, 1}, &root->transform);
  heavy->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  Step();
  // With equal weights the centre is (-1 + 1 + 1) / 3.
  EXPECT_NEAR(body->WorldCenterOfMass().z, 1.0f / 3.0f, 1e-4f) << "two of the three equal boxes sit at +1";
  Seconds(1.5f);
  EXPECT_NEAR(root->transform.Position().y, 0.25f, 0.02f) << "rests on its boxes";
  // The centre of mass at 1/3 lies between the boxes at -1 and +1, so the dumbbell does not tip.
  EXPECT_NEAR(root->transform.Position().z, 0.0f, 0.02f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersAsScenery) {
  Rigidbody* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
  crate->isKinematic = true;
  Step();
  // Destroys the body component alone, so the object and its collider remain. The removal takes
  // effect at the end of a frame, hence the step after it.
  engine::Destroy(crate);
  Step();
  Rigidbody* ball = Ball("Ball", {0, 4, 0}, 0.25f);
  Seconds(1.5f);
  // The crate's top is at 2.5, and the ball's radius adds 0.25.
  EXPECT_NEAR(ball->Position().y, 2.75f, 0.02f) << "lands on the crate, now static";
  auto hit = Physics::Raycast({0, 2, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(BodyTest, ScaleAndSizeChangesReshapeTheBody) {
  Floor();
  Rigidbody* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Seconds(0.5f);
  crate->transform->SetLocalScale({2, 2, 2});
  Seconds(1.0f);
  // Size 1 times scale 2 gives a height of 2, so the centre rests at 1.
  EXPECT_NEAR(crate->Position().y, 1.0f, 0.03f) << "twice as tall";
  crate->gameObject->GetComponent<engine::BoxCollider>()->size = {1, 0.5f, 1};
  Seconds(1.0f);
  // Size 0.5 times the scale of 2, still in force, gives a height of 1 and a centre at 0.5.
  EXPECT_NEAR(crate->Position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, ABodyTurnedKinematicHoldsStillAndDynamicAgainFalls) {
  Rigidbody* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  Step(10);
  ball->isKinematic = true;
  Step();
  float held = ball->Position().y;
  Step(30);
  // Compared exactly: a kinematic body must not drift at all, though it was falling when it was
  // switched.
  EXPECT_EQ(ball->Position().y, held);
  ball->isKinematic = false;
  Step(30);
  EXPECT_LT(ball->Position().y, held - 0.5f);
}

TEST_F(BodyTest, AnArenaPutFarAwayAtOnceTakesItsPropsAlongWithoutFlingingThem) {
  GameObject* arena = Object("Arena", {0, 0, 0});
  GameObject* shelf = Object("Shelf", {0, 1, 0}, &arena->transform);
  shelf->AddComponent<engine::BoxCollider>()->size = {1, 0.2f, 2};
  shelf->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* ground = Object("Ground", {0, -0.5f, 0}, &arena->transform);
  ground->AddComponent<engine::BoxCollider>()->size = {1, 1, 4};
  // Starts in contact: the shelf's top is at 1.1 and the radius is 0.25, which makes 1.35.
  GameObject* bombObject = Object("Bomb", {0, 1.35f, 0}, &arena->transform);
  bombObject->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  auto* bomb = bombObject->AddComponent<Rigidbody>();
  Seconds(0.5f);
  ASSERT_NEAR(bomb->Position().y, 1.35f, 0.02f);
  arena->transform.SetPosition({0, 0, -100});
  Step();
  for (int i = 1; i <= 50; ++i) {
    // Slides back 2 units a step, or 120 units/s, from -100 to 0. Treated as real motion, that
    // speed would fling the bomb off its shelf.
    arena->transform.SetPosition({0, 0, -100.0f + 2.0f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(bomb->Position().z, 0.0f, 0.05f);
  EXPECT_NEAR(bomb->Position().y, 1.35f, 0.05f) << "still on its shelf";
  EXPECT_LT(bomb->Velocity().Magnitude(), 1.0f);
  auto hit = Physics::Raycast({0, -0.5f, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject, ground) << "the scenery slid in too";
  // The ground is 4 long and centred on 0 again, so its near face is at -2.
  EXPECT_NEAR(hit->point.z, -2.0f, 1e-3f);
}

TEST_F(BodyTest, AWorldMadeAfterItsObjectsTakesThemInAndMayGoFirst) {
  // The scene is handed a raw pointer to the world, so it must let go before reset() frees it.
  scene->RemoveSystem(world.get());
  world.reset();
  Floor();
  Rigidbody* ball = Ball("Ball", {0, 2, 0}, 0.5f);
  world = std::make_unique<engine::PhysicsWorld>();
  scene->AddSystem(world.get());
  Seconds(1.5f);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.02f);
  scene->RemoveSystem(world.get());
  world.reset();
  // With no world left, setting a velocity, destroying the object and stepping must still work,
  // and a raycast simply finds nothing.
  ball->SetVelocity({1, 0, 0});
  engine::Destroy(ball->gameObject);
  Step();
  EXPECT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0}), std::nullopt);
  world = std::make_unique<engine::PhysicsWorld>();
  scene->AddSystem(world.get());
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0})) << "the floor outlived the first world";
}

}  // namespace
