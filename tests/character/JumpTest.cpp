// The jump table, the jump bookkeeping of the player's button (double jump, coyote time, walls)
// and the drive's gate during a punch.
#include <gtest/gtest.h>

#include <cmath>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterRotation.h"
#include "character/CharacterStanding.h"
#include "character/Controller.h"
#include "combat/CharacterFighting.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Checks which jump a stickman makes, how fast it leaves the ground and when the drive is ignored.
// SetUp puts a spawned stickman under the player's controls and lets it settle for a second, so
// each test starts from standing. The velocity table calls the movement directly, while the button
// tests go through the controller, whose choice rests on the hub's timers, wall normal and
// jumpTick; tests write these just before the press. A jump's speed is read one frame later, and
// sinceJumped shows whether a press was taken.
class JumpTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    info = Spawn();
    movement = info->GetComponent<CharacterMovement>();
    controller = Controls();
    controller->SetControl(info);
    controller->ShowController();
    Seconds(1.0f);
  }
  // Mean velocity of the stickman's bodies, one physics step after a push.
  engine::Vector3 MeanVelocity() const {
    // A plain mean that ignores mass, so it matches the jump speed when each body gets the same
    // change. It needs at least one body, as it divides by their number.
    engine::Vector3 sum;
    for (auto& b : info->rigidbodies) sum += b->Velocity();
    return sum / static_cast<float>(info->rigidbodies.size());
  }
  CharacterInformation* info = nullptr;
  CharacterMovement* movement = nullptr;
  Controller* controller = nullptr;
};

TEST_F(JumpTest, TableOfVelocityChanges) {
  const float J = movement->tuning.jumpForceMultiplier;
  const float lift = movement->tuning.wallLift, push = movement->tuning.wallPush, weak = movement->tuning.weakJump;
  const engine::Vector3 wall{0, 0, 1};
  struct Case {
    const char* name;
    bool force, forceWall, hasWall;
    float up, away;  // in units of J
  };
  // The factors multiply: a forced wall jump rises by weak * lift. In the last row a wall is
  // there, but without forceWall it is ignored and the jump goes straight up.
  const Case cases[] = {
      {"plain", false, false, false, 1.0f, 0.0f},
      {"off a wall", false, false, true, lift, push},
      {"forced off a wall", true, true, true, weak * lift, weak * push},
      {"forced", true, false, true, weak, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // If the jump were added to the fall, the plain row would come out at J - 20 rather than J.
    for (auto& b : info->rigidbodies) b->SetVelocity({0, -20, 0});  // falling fast changes nothing
    info->wallNormal = c.hasWall ? wall : engine::Vector3::Zero();
    movement->Jump(c.force, c.forceWall);
    EXPECT_EQ(info->wallNormal, engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(info->GetComponent<CharacterStanding>()->gravity, movement->tuning.jumpTime * 0.5f);
    Frames(1);
    engine::Vector3 v = MeanVelocity();
    // One step of gravity and drag on top of the jump.
    EXPECT_NEAR(v.y, c.up * J, 0.6f + 0.05f * J);
    EXPECT_NEAR(v.z, c.away * J, 0.05f * J + 0.1f);
    // Time to land and stand again before the next row.
    Seconds(2.0f);
  }
}

TEST_F(JumpTest, SecondJumpInTheAirIsPlainAfterAWallJump) {
  // The wall was touched just now and the floor half a second ago, so the press becomes a wall
  // jump.
  info->wallNormal = {0, 0, 1};
  info->sinceWall = 0.0f;
  info->sinceGrounded = 0.5f;
  info->isGrounded = false;
  controller->Jump();
  EXPECT_EQ(info->jumpTick, 1);
  Frames(1);
  EXPECT_GT(MeanVelocity().z, 0.2f * movement->tuning.jumpForceMultiplier);
  Frames(20);
  // The first jump used up the wall normal, so the second must leave the sideways speed nearly as
  // it was.
  float before = MeanVelocity().z;
  controller->Jump();
  EXPECT_EQ(info->jumpTick, 0);
  Frames(1);
  EXPECT_NEAR(MeanVelocity().z, before, 0.3f);
}

TEST_F(JumpTest, OneAirJumpAfterATakeOff) {
  controller->Jump();
  EXPECT_EQ(info->jumpTick, 1);
  Frames(12);
  controller->Jump();
  EXPECT_EQ(info->jumpTick, 0);
  EXPECT_EQ(info->sinceJumped, 0.0f);
  Frames(6);
  // With jumpTick at zero further presses are refused, and a refused press does not restart this
  // timer.
  float since = info->sinceJumped;
  controller->Jump();
  controller->Jump();
  EXPECT_EQ(info->sinceJumped, since);
  EXPECT_EQ(info->jumpTick, 0);
}

TEST_F(JumpTest, CoyoteTimeStillCountsAsAGroundJump) {
  struct Case {
    float sinceGrounded;
    bool jumps;
  };
  const float coyote = movement->tuning.coyoteTime;
  for (Case c : {Case{coyote - 0.05f, true}, Case{coyote + 0.05f, false}}) {
    SCOPED_TRACE(c.sinceGrounded);
    // Rules out the other ways to jump: no wall, no air jump left, not grounded. That leaves the
    // coyote time to decide, tried 0.05 seconds on either side of its limit.
    info->isGrounded = false;
    info->sinceGrounded = c.sinceGrounded;
    info->sinceWall = 1.0f;
    info->wallNormal = engine::Vector3::Zero();
    info->jumpTick = 0;
    info->sinceJumped = 1.0f;
    controller->Jump();
    EXPECT_EQ(info->sinceJumped == 0.0f, c.jumps);
    EXPECT_EQ(info->jumpTick, c.jumps ? 1 : 0);
  }
}

TEST_F(JumpTest, FloorMoreRecentThanWallMakesAPlainJump) {
  info->wallNormal = {0, 0, 1};
  // The wall is remembered, but the floor's 0.1 is more recent than the wall's 0.3, so no sideways
  // push comes.
  info->sinceWall = 0.3f;
  info->sinceGrounded = 0.1f;
  controller->Jump();
  Frames(1);
  EXPECT_NEAR(MeanVelocity().z, 0.0f, 0.5f);
  EXPECT_GT(MeanVelocity().y, 0.8f * movement->tuning.jumpForceMultiplier);
}

TEST_F(JumpTest, HiddenControlsOrADeadStickmanDoNotJump) {
  controller->HideController(false);
  controller->Jump();
  EXPECT_NE(info->sinceJumped, 0.0f);
  // Shown again, so the second refusal can come just from isAlive.
  controller->ShowController();
  info->isAlive = false;
  controller->Jump();
  EXPECT_NE(info->sinceJumped, 0.0f);
}

TEST_F(JumpTest, MoveSignAndFacingAndThePunchGate) {
  auto* rotation = info->GetComponent<CharacterRotation>();
  auto* fighting = info->GetComponent<CharacterFighting>();
  rotation->lookingRight = true;
  // Zero counts as the positive side: the body is driven towards +z and lookingRight turns false,
  // whereas -1 turns it true.
  movement->Move(0.0f);
  EXPECT_FALSE(rotation->lookingRight);
  Frames(1);
  EXPECT_GT(info->mainRig->Velocity().z, 0.0f);

  // Early in a punch the drive changes nothing, not even the facing.
  fighting->sincePunch = movement->tuning.punchLock - 0.05f;
  rotation->lookingRight = false;
  movement->Move(-1.0f);
  EXPECT_FALSE(rotation->lookingRight);
  // Just past the lock the same call takes effect again.
  fighting->sincePunch = movement->tuning.punchLock + 0.05f;
  movement->Move(-1.0f);
  EXPECT_TRUE(rotation->lookingRight);
}

}  // namespace
