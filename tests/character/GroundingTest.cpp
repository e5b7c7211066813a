// Floors, walls and undersides told apart by the contact's angle, and the hub's grounding.
#include <gtest/gtest.h>

#include <cmath>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/PartCheckCollision.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"

namespace {

// Feeds made-up contacts of known angle to a ground sensor and checks whether each counts as
// floor, wall or nothing, then how the hub merges its sensors into grounded, supported and lift
// height. The sensor tests call the collision callbacks and FixedUpdate by hand, so no physics
// step runs in them. The tests with a spawned stickman run real frames instead and read the hub's
// timers before and after a jump, a fall and a death. Surfaces, sensors and hubs are made in the
// fixture's scene.
class GroundingTest : public StickmanFixture {
 protected:
  // A contact with a "Ground" surface whose normal is `degrees` away from up.
  engine::Collision Contact(float degrees, const char* tag = "Ground") {
    // A new surface is made at each call, and the two fields keep just the latest one.
    ground = scene->CreateObject("Surface");
    ground->tag = tag;
    collider = ground->AddComponent<engine::BoxCollider>();
    engine::Collision c;
    c.collider = collider;
    c.gameObject = ground;
    // The normal tilts from up towards +z and keeps length 1: 0 degrees gives (0, 1, 0), 90 gives
    // (0, 0, 1) and 180 gives (0, -1, 0), an underside.
    float r = degrees * engine::Mathf::Deg2Rad;
    engine::ContactPoint p;
    p.point = {0, 0.1f, 0.3f};
    p.normal = {0, std::cos(r), std::sin(r)};
    c.contacts.push_back(p);
    return c;
  }
  // A ground sensor that takes up to 75 degrees for a floor and up to 95 for a wall.
  PartCheckCollision* Sensor(CharacterInformation* info = nullptr) {
    // With a hub the sensor sits on the hub's own object, so two calls give that object two
    // sensors. Without one, info stays null and the sensor has to cope alone.
    auto* sensor = (info ? info->gameObject : scene->CreateObject("Sensor"))->AddComponent<PartCheckCollision>();
    sensor->tuning.floorMaxAngle = 75.0f;
    sensor->tuning.wallMaxAngle = 95.0f;
    sensor->info = info;
    return sensor;
  }
  engine::GameObject* ground = nullptr;
  engine::BoxCollider* collider = nullptr;
};

TEST_F(GroundingTest, ContactAngleMakesFloorWallOrNothing) {
  struct Case {
    float degrees;
    bool floor, wall;
  };
  // Both limits are inclusive: 75 is still a floor and 95 still a wall, while 96 is neither.
  for (Case c : {Case{0, true, false}, Case{75, true, false}, Case{80, false, true}, Case{95, false, true},
                 Case{96, false, false}, Case{180, false, false}}) {
    SCOPED_TRACE(c.degrees);
    auto* info = scene->CreateObject("Sensor")->AddComponent<CharacterInformation>();
    PartCheckCollision* sensor = Sensor(info);
    // Starts away from zero, so a zero afterwards shows that the contact reset it.
    info->sinceWall = 1.0f;
    sensor->OnCollisionStay(Contact(c.degrees));
    EXPECT_EQ(sensor->isGrounded, c.floor);
    EXPECT_EQ(info->wallNormal != engine::Vector3::Zero(), c.wall);
    EXPECT_EQ(info->sinceWall == 0.0f, c.wall);
    if (c.floor) {
      EXPECT_EQ(sensor->collisionPosition, engine::Vector3(0, 0.1f, 0.3f));
    }
  }
}

TEST_F(GroundingTest, OnlyGroundTaggedSurfacesCount) {
  PartCheckCollision* sensor = Sensor();
  sensor->OnCollisionEnter(Contact(0, "Untagged"));
  EXPECT_FALSE(sensor->isGrounded);
}

TEST_F(GroundingTest, FloorStaysForOneMoreStep) {
  PartCheckCollision* sensor = Sensor();
  sensor->OnCollisionEnter(Contact(10));
  // No new contact arrives between the two calls: the first keeps the floor, the second drops it.
  sensor->FixedUpdate();
  EXPECT_TRUE(sensor->isGrounded);
  sensor->FixedUpdate();
  EXPECT_FALSE(sensor->isGrounded);
}

TEST_F(GroundingTest, StandingStickmanIsGroundedAndAJumpUngroundsItForTheGroundingDelay) {
  CharacterInformation* info = Spawn();
  Seconds(1.0f);
  ASSERT_TRUE(info->isGrounded);
  EXPECT_EQ(info->sinceGrounded, 0.0f);
  EXPECT_GT(info->shortestDistanceFromHeadToGround, 1.0f);

  Controller* controller = Controls();
  controller->SetControl(info);
  controller->ShowController();
  controller->Jump();
  float previous = info->sinceGrounded;
  EXPECT_EQ(previous, CharacterInformation::kAfterJump);
  // Makes sure the loop below runs at least once.
  ASSERT_GT(info->tuning.jumpGroundingDelay, kFrame);
  // Looks one frame ahead, so it stops before a frame that would outlast the delay, after which
  // the ground may count again.
  while (info->sinceJumped + kFrame <= info->tuning.jumpGroundingDelay) {
    Frames(1);
    EXPECT_FALSE(info->isGrounded);
    EXPECT_GT(info->sinceGrounded, previous);
    previous = info->sinceGrounded;
  }
}

TEST_F(GroundingTest, AnyPartOnAFloorHoldsTheStickmanUpButOnlyTheFeetGroundAJump) {
  auto* info = scene->CreateObject("Hub")->AddComponent<CharacterInformation>();
  engine::GameObject* head = scene->CreateObject("Head");
  head->transform.SetPosition({0, 0.5f, 2.0f});
  info->headTransform = &head->transform;
  // A fresh jump would keep the hub ungrounded, so the last one is put a second back.
  info->sinceJumped = 1.0f;
  PartCheckCollision* foot = Sensor(info);
  PartCheckCollision* hand = Sensor(info);
  hand->supportOnly = true;
  info->groundCheckers = {foot, hand};
  struct Case {
    const char* name;
    bool footDown, handDown;
    bool grounded, supported;
  };
  for (Case c : {Case{"nothing", false, false, false, false}, Case{"hand only", false, true, false, true},
                 Case{"foot only", true, false, true, true}, Case{"both", true, true, true, true}}) {
    SCOPED_TRACE(c.name);
    // FixedUpdate never runs here, so the flags of the previous case must be cleared by hand.
    foot->isGrounded = hand->isGrounded = false;
    if (c.footDown) foot->OnCollisionStay(Contact(0));
    if (c.handDown) hand->OnCollisionStay(Contact(0));
    info->CheckIfGrounded();
    EXPECT_EQ(info->isGrounded, c.grounded);
    EXPECT_EQ(info->isSupported, c.supported);
    // The lift follows the head's height above the contact (0.4), not its distance (about 1.8).
    if (c.supported) EXPECT_NEAR(info->supportHeight, 0.4f, 1e-5f);
  }
  // Nor does a hand on a wall make a wall to jump from.
  info->wallNormal = engine::Vector3::Zero();
  info->sinceWall = 1.0f;
  // 85 degrees lies between the two limits, so a sensor without supportOnly would report a wall
  // here.
  hand->OnCollisionStay(Contact(85));
  EXPECT_EQ(info->wallNormal, engine::Vector3::Zero());
  EXPECT_EQ(info->sinceWall, 1.0f);
}

TEST_F(GroundingTest, AStickmanOnItsBackStandsUpByItsOwnLift) {
  CharacterInformation* info = SpawnLying();
  Frames(15);
  EXPECT_LT(info->headTransform->Position().y, 0.4f);
  EXPECT_TRUE(info->isSupported);
  Seconds(2.0f);
  EXPECT_GT(info->headTransform->Position().y, 1.35f);
}

TEST_F(GroundingTest, DeadStickmanStaysFallenUntilRespawned) {
  CharacterInformation* info = Spawn();
  Frames(40);
  Health(info).TakeDamage(1000.0f, nullptr, false);
  Seconds(3.0f);
  // isFallen goes below zero in death, is exactly zero right after Respawn and climbs above it as
  // the stickman stands again.
  EXPECT_LT(info->isFallen, 0.0f);
  Health(info).Respawn(100.0f);
  EXPECT_EQ(info->isFallen, 0.0f);
  Frames(10);
  EXPECT_GT(info->isFallen, 0.0f);
}

}  // namespace
