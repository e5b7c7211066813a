// Stickmen driven by the shared fight policy: the computer's AI and the player's autoplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "combat/AutoplayPilot.h"
#include "combat/CharacterFighting.h"
#include "combat/FightActions.h"
#include "combat/FightPolicy.h"
#include "combat/Weapon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace {

class OpponentTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    a = Spawn(0.0f, 0);
    b = Spawn(6.0f, 1);
    for (CharacterInformation* c : {a, b}) {
      auto* ai = c->GetComponent<AIController>();
      ai->RegisterEnemies({a, b});
      ai->SetEnabled(false);
    }
  }
  float Gap() const { return std::fabs(a->mainRig->Position().z - b->mainRig->Position().z); }
  static AIController& Ai(CharacterInformation* c) { return *c->GetComponent<AIController>(); }
  Weapon* LooseWeapon(const engine::Vector3& at, bool held = false) {
    engine::GameObject* go = scene->CreateObject("Pistol");
    go->transform.SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;  // lies where it is put
    go->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.5f};
    auto* w = go->AddComponent<Weapon>();
    if (held) w->owner = a;
    return w;
  }
  CharacterInformation* a = nullptr;
  CharacterInformation* b = nullptr;
};

// Its opponent across a void too wide to leap: it keeps to its own floor's edge and does not walk
// off into the void by itself.
TEST_F(OpponentTest, ItDoesNotWalkIntoTheVoidAfterAnOpponentItCannotReach) {
  engine::GameObject* floor = scene->Find("Floor");
  ASSERT_NE(floor, nullptr);
  scene->Destroy(floor);
  Block("Near", {0, -0.5f, -2.0f}, {2, 1, 5.0f});  // under a: z -4.5 to 0.5
  Block("Far", {0, -0.5f, 7.0f}, {2, 1, 3.0f});    // under b: z 5.5 to 8.5
  Block("Void", {0, -30.0f, 2.0f}, {2, 1, 100.0f}, "KillOnTouch");
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->startDelay = 0.0f;
  ai->targetEnemy = a;
  Seconds(8.0f);
  EXPECT_TRUE(b->isAlive);
  EXPECT_GT(b->mainRig->Position().y, 0.5f) << "still up on its floor";
  EXPECT_GT(b->mainRig->Position().z, 5.0f);
}

TEST_F(OpponentTest, AiWaitsItsStartDelayThenWalksUpAndPunches) {
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->ResetDelay();
  float gap = Gap();
  Seconds(ai->idleSeconds - 0.1f);
  EXPECT_FALSE(b->GetComponent<CharacterStep>()->running);
  EXPECT_NEAR(Gap(), gap, 0.3f);
  // It walks up; the gap after that is what its punches make of it.
  float closest = Gap();
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    closest = std::min(closest, Gap());
  }
  EXPECT_LT(closest, gap - 3.0f);
  EXPECT_LT(Health(a).currentHealth, 100.0f);  // punched
  EXPECT_GT(b->damage, 0.0f);
}

TEST_F(OpponentTest, FrozenAiNeitherActsNorCountsDownItsDelay) {
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->ResetDelay();
  ASSERT_GT(ai->idleSeconds, 1.0f);
  b->Freeze(true);
  Seconds(ai->idleSeconds + 1.0f);
  EXPECT_FLOAT_EQ(ai->startDelay, ai->idleSeconds);
  b->DeFreeze();
  Seconds(1.0f);
  EXPECT_LT(ai->startDelay, ai->idleSeconds - 0.9f);
}

TEST_F(OpponentTest, DamageMemorySumsPerAttackerAndResets) {
  auto* ai = b->GetComponent<AIController>();
  Frames(40);
  Health(b).TakeDamage(10.0f, a, false);
  Frames(10);
  Health(b).TakeDamage(10.0f, a, true);
  Frames(10);
  Health(b).TakeDamage(10.0f, nullptr, false);
  ASSERT_EQ(ai->damageInfos.size(), 2u);
  EXPECT_FLOAT_EQ(ai->damageInfos[0].totalDamage, 10.0f + 10.0f * Health(b).headshotMultiplier);
  EXPECT_FLOAT_EQ(ai->damageInfos[1].totalDamage, 0.0f);
  ai->ResetTarget();
  EXPECT_FLOAT_EQ(ai->damageInfos[0].totalDamage, 0.0f);
  EXPECT_EQ(ai->damageInfos[0].attacker.get(), a);
}

TEST_F(OpponentTest, AutoplayWalksThePlayerToTheNearestEnemyAndPunchesThroughItsControls) {
  Controller* controller = Controls();
  controller->SetControl(a);
  controller->ShowController();
  controller->gameObject->AddComponent<AutoplayPilot>()->controller = controller;
  // The closest the two came: once there, a's first punches may knock b back out of reach.
  float gap = Gap(), closest = gap;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    closest = std::min(closest, Gap());
  }
  EXPECT_LT(closest, gap - 3.0f);
  Seconds(4.0f);
  EXPECT_LT(Health(b).currentHealth, 100.0f);  // close enough, it punched
  EXPECT_GT(a->damage, 0.0f);
  controller->HideController(false);
  Frames(2);
  EXPECT_FALSE(controller->holdAttack);
}

// What the AI asks for, without a body acting on it.
struct Recorder : FightActions {
  int jumps = 0, attacks = 0;
  float run = 0.0f;
  bool ran = false;
  void Run(float direction) override {
    run = direction;
    ran = true;
  }
  void Stand() override { ran = false; }
  void Jump() override { ++jumps; }
  void Aim(const engine::Vector3&) override {}
  void Attack() override { ++attacks; }
};

TEST(FightPolicyTest, TheBandIsTheRangeWidenedByTheDeltaAndTwiceAsFarJustAfterAPunch) {
  FightPolicy p;
  p.tuning.backOffScale = 2.0f;
  struct Case {
    float dz;
    bool justPunched;
    int way;
  };
  // punchRange 2 and rangeDelta 0.3: the band is 1.4 to 2.6, after a punch 2.8 to 5.2.
  const Case cases[] = {{1.3f, false, -1}, {1.5f, false, 0}, {2.5f, false, 0}, {2.7f, false, 1},
                        {2.0f, true, -1},  {2.7f, true, -1}, {2.9f, true, 0},  {5.1f, true, 0},
                        {5.3f, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dz " << c.dz << (c.justPunched ? " after a punch" : ""));
    EXPECT_EQ(p.KeepRange(c.dz, 2.0f, 0.3f, c.justPunched), c.way);
  }
}

TEST(FightPolicyTest, NoProgressForTheStallTimeIsAStallButBeingThrownBackAndWalkingUpAgainIsNone) {
  FightPolicy p;
  p.tuning.stallSeconds = 3.0f;
  p.tuning.progressDistance = 0.5f;
  int goal = 0;
  auto stalledAfter = [&](const std::vector<float>& zs) {
    p.ForgetGoal();
    bool stalled = false;
    float t = 0.0f;
    for (int i = 0; i < 360 && !stalled; ++i, t += 1.0f / 60.0f) {
      float z = zs[static_cast<size_t>(i) * zs.size() / 360];
      stalled = p.Stalled(&goal, z, 10.0f, 10.0f - z, false, 1.0f / 60.0f);
    }
    return stalled ? t : -1.0f;
  };
  EXPECT_NEAR(stalledAfter({0.0f}), 3.0f, 0.05f) << "standing";
  EXPECT_EQ(stalledAfter({0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}), -1.0f) << "walking up";
  EXPECT_NEAR(stalledAfter({0.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f}), 3.0f + 1.0f, 0.1f)
      << "thrown back from a wall 1 ahead and walking up to it again";
}

TEST_F(OpponentTest, DisplayStickmenJumpAsOftenAtEveryFrameRateAndMoreThanFighters) {
  // Far apart and held in place, only the chances of a jump for no reason make it jump.
  auto jumps = [&](bool demo, float frame) {
    engine::Random::InitState(3);
    AIController& ai = Ai(a);
    ai.startDelay = 0.0f;
    ai.specialTarget = engine::Vector3::Zero();
    ai.targetEnemy = b;
    a->isDemo = demo;
    b->mainRig->SetPosition({0, 1, 50});
    Recorder act;
    for (int i = 0, frames = static_cast<int>(1000.0f / frame); i < frames; ++i) ai.Think(act, frame);
    return act.jumps;
  };
  const float ticks = 60.0f * 1000.0f;
  const auto& t = Ai(a).policy.tuning;
  struct Case {
    bool demo;
    float perTick;
  };
  // Per 1/60 s: 3 in 1000 for everyone, another 6 in 1000 for the menu's display stickmen.
  for (const Case& c : {Case{false, t.jumpPerMille / 1000.0f},
                        Case{true, 1.0f - (1.0f - t.jumpPerMille / 1000.0f) * (1.0f - t.demoJumpPerMille / 1000.0f)}}) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
      SCOPED_TRACE(testing::Message() << (c.demo ? "demo" : "fighter") << " at " << fps << " frames a second");
      EXPECT_NEAR(jumps(c.demo, 1.0f / fps), c.perTick * ticks, 0.1f * c.perTick * ticks);
    }
  }
}

TEST_F(OpponentTest, AnUnarmedAiRunsForTheNearestFreeWeaponThatIsStillInTheArena) {
  AIController& ai = Ai(b);
  ai.startDelay = 0.0f;
  ai.targetEnemy = a;  // on the -z side of b
  struct Case {
    const char* what;
    engine::Vector3 at;
    bool held;
    float run;  // the way it runs, world z sign
  };
  const engine::Vector3 me = b->mainRig->Position();
  const Case cases[] = {
      {"no weapon: to its opponent", me + engine::Vector3(0, 40, 0), false, -1.0f},  // none made
      {"a free weapon behind it", me + engine::Vector3(0, 0, 3), false, 1.0f},
      {"one fallen out of the arena", {0, -7.0f, me.z + 3}, false, -1.0f},
      {"one held by somebody", me + engine::Vector3(0, 0, 3), true, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapon* w = c.at.y > 30 ? nullptr : LooseWeapon(c.at, c.held);
    Frames(1);
    Recorder act;
    ai.Think(act, kFrame);
    EXPECT_TRUE(act.ran);
    EXPECT_EQ(act.run, c.run);
    if (w) engine::Destroy(w->gameObject);
    Frames(1);
  }
}

TEST_F(OpponentTest, WhoeverHurtItMostInTheWindowBecomesItsOpponent) {
  CharacterInformation* c = Spawn(-6.0f, 2);
  AIController& ai = Ai(b);
  ai.RegisterEnemies({a, b, c});
  ai.startDelay = 0.0f;
  ai.targetEnemy = a;
  Recorder act;
  ai.Think(act, kFrame);
  Frames(40);
  Health(b).TakeDamage(10.0f, a, false);
  Frames(10);
  Health(b).TakeDamage(30.0f, c, false);
  for (int i = 0; i < 200; ++i) ai.Think(act, kFrame);  // past the first look
  EXPECT_EQ(ai.targetEnemy.get(), c);
  // A quiet window changes nothing.
  for (int i = 0; i < 130; ++i) ai.Think(act, kFrame);
  EXPECT_EQ(ai.targetEnemy.get(), c);
}

TEST_F(OpponentTest, AnAiThatStoodInItsBandBacksOffAfterEachPunchAndComesBack) {
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->startDelay = 0.0f;
  ai->targetEnemy = a;
  float nearest = 100.0f, furthestAfter = 0.0f;
  int punches = 0;
  float last = 1.0f;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    float since = b->GetComponent<CharacterFighting>()->sincePunch;
    punches += since < last;
    last = since;
    nearest = std::min(nearest, Gap());
    if (punches > 0 && since < ai->policy.tuning.backOffSeconds + 0.3f) furthestAfter = std::max(furthestAfter, Gap());
  }
  const float far = ai->policy.tuning.punchRange * (1.0f + ai->rangeDelta);
  EXPECT_GT(punches, 2);
  EXPECT_LT(nearest, far) << "it came into punching distance";
  EXPECT_GT(furthestAfter, far) << "and backed out of it after a punch";
}

TEST_F(OpponentTest, AWallBetweenItAndItsOpponentMakesItJumpOnceFromTheFloorAndThenTakeAnotherWay) {
  Block("Wall", {0, 5.0f, 3.0f}, {2, 10.0f, 0.4f});  // too high to jump over
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->startDelay = 0.0f;
  ai->targetEnemy = a;
  // Jumps off the floor: a wall met again in the air may give another (that is how it climbs a
  // shaft), but standing against a wall is worth one jump only.
  int fromTheFloor = 0;
  float last = b->sinceJumped, closest = 100.0f, backAfter = 0.0f;
  bool wasGrounded = b->isGrounded;
  for (int i = 0; i < 14 * 60; ++i) {
    Frames(1);
    if (b->sinceJumped < last && wasGrounded && b->mainRig->Position().z < 4.5f) ++fromTheFloor;
    last = b->sinceJumped;
    wasGrounded = b->isGrounded || b->sinceGrounded < 0.1f;
    float z = b->mainRig->Position().z;
    closest = std::min(closest, z);
    backAfter = std::max(backAfter, z - closest);
  }
  // Besides the wall's one: the jumps for no reason (3 in 1000 per 1/60 s, about 2.5 in 14 s) and
  // the leaps that end its ways round.
  EXPECT_LE(fromTheFloor, 6) << "pressed against the wall it does not hop all the time";
  EXPECT_GT(backAfter, 0.75f) << "it went another way, back from the wall";
}

// Stalled behind a wall too high to jump, under a low roof that ends a little way back: a way
// round leads out from under the roof, then straight back with a leap, and once it is over the
// stickman watches its progress again, stalls again and takes another way. A way round that left
// the roof during its escape used not to end: it turned back and forth at the roof's edge, and
// where it had no roof to come back under it ran on against a wall for good (a stalemate in play).
TEST_F(OpponentTest, AWayRoundThatLeavesARoofEndsThereAndItTakesAnotherWayLater) {
  constexpr float kWallSide = 3.7f;  // right beside the wall
  Block("Wall", {0, 20.0f, 3.0f}, {2, 40.0f, 0.4f});  // too high to climb by wall jumps
  Block("Roof", {0, 2.6f, 6.2f}, {2, 0.3f, 6.0f});  // from the wall to z 9.2, a little above its head
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->startDelay = 0.0f;
  ai->targetEnemy = a;
  int aways = 0;
  float closest = 100.0f, farthest = 0.0f, farthestAt = 0.0f, backAfter = -1.0f;
  bool away = false;
  for (int i = 0; i < 40 * 60; ++i) {
    Frames(1);
    float t = static_cast<float>(i) / 60.0f, z = b->mainRig->Position().z;
    closest = std::min(closest, z);
    if (!away && z - closest > 1.5f) {
      ++aways;
      away = true;
    }
    if (aways == 1 && z > farthest) {
      farthest = z;
      farthestAt = t;
    }
    if (aways == 1 && backAfter < 0.0f && farthest > 9.2f && z < kWallSide) backAfter = t - farthestAt;
    if (away && z < closest + 0.3f) {
      away = false;
      closest = z;
    }
  }
  ASSERT_GT(farthest, 9.2f) << "the first way round led out from under the roof";
  EXPECT_GE(backAfter, 0.0f) << "it came back to the wall";
  EXPECT_LT(backAfter, 4.5f) << "straight back from the roof's end, without turning about there";
  EXPECT_GE(aways, 3) << "it went back from the wall again and again";
}

}  // namespace
