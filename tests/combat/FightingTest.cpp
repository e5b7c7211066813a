// A stickman's fists and its weapon hand: which limb a punch throws and when, which contacts of a
// punching limb hurt, scenery ending a punch, and picking a weapon up, holding it and letting go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/CharacterStayInDimension.h"
#include "character/MuscleTone.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "combat/CharacterPunch.h"
#include "combat/Weapon.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "support/StickmanFixture.h"

namespace {

class FightingTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    puncher = Spawn(0.0f, 0);
    victim = Spawn(0.7f, 1);
    Frames(40);  // both stand
    Fighting(puncher).TargetAim(victim->mainRig->Position());
  }
  static CharacterFighting& Fighting(CharacterInformation* c) { return *c->GetComponent<CharacterFighting>(); }
  // A weapon object as a weapon template makes one: a body, a collider and the Weapon.
  Weapon* LooseWeapon(const engine::Vector3& at, bool withBody = true) {
    engine::GameObject* go = scene->CreateObject("Pistol");
    go->transform.SetPosition(at);
    if (withBody) go->AddComponent<engine::Rigidbody>()->mass = 2.0f;
    go->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.5f};
    go->AddComponent<CharacterStayInDimension>();
    return go->AddComponent<Weapon>();
  }
  static int WeaponLayer(Weapon* w) { return w->GetComponent<engine::BoxCollider>()->gameObject->layer; }
  // How far each limb reaches out towards the victim over the next punch's time, against the
  // torso (the punch pulls the whole body along), world units.
  std::vector<float> Reach(const std::vector<engine::Rigidbody*>& limbs, int frames = 24) {
    engine::Rigidbody* torso = Fighting(puncher).torso;
    std::vector<float> start, best(limbs.size(), 0.0f);
    for (engine::Rigidbody* l : limbs) start.push_back(l->Position().z - torso->Position().z);
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1);
      for (size_t i = 0; i < limbs.size(); ++i)
        best[i] = std::max(best[i], limbs[i]->Position().z - torso->Position().z - start[i]);
    }
    return best;
  }
  // The limb among right hand, left hand and left knee that reached out furthest after a press.
  int Thrown(CharacterFighting& f) {
    std::vector<float> r = Reach({f.rightHand, f.leftHand, f.leftKnee});
    int best = static_cast<int>(std::max_element(r.begin(), r.end()) - r.begin());
    return r[static_cast<size_t>(best)] > 0.2f ? best : -1;
  }
  // The limb among right hand, left hand and left knee whose punch runs (its contacts hurt); -1
  // for none, -2 for more than one.
  static int Punching(CharacterFighting& f) {
    const CharacterPunch* punches[] = {f.rightHandPunch, f.leftHandPunch, f.leftKneePunch};
    int running = -1, count = 0;
    for (int i = 0; i < 3; ++i) {
      if (punches[i]->isSetPunch) running = i, ++count;
    }
    return count > 1 ? -2 : running;
  }

  CharacterInformation* puncher = nullptr;
  CharacterInformation* victim = nullptr;
};

constexpr int kRight = 0, kLeft = 1, kKnee = 2, kNothing = -1;

// Which limb a press punches with, and whether it punches at all, is the rule checked here. The
// cooldown runs from the last punch's start or from its limb striking scenery, which a knee
// punch near the floor may do or not by the last bits of the physics (on ARM64 it did), so each
// press waits by the stickman's own clock of its last punch. How far the limb then reaches out
// depends on the stance the punches before left, so the reach is only asked of the first punch.
TEST_F(FightingTest, HandsTakeTurnsOnTheGroundTheKneeInTheAirAndPressesWithinTheCooldownThrowNothing) {
  CharacterFighting& f = Fighting(puncher);
  struct Press {
    const char* what;
    float wait;      // seconds since the last punch began or struck scenery
    bool airborne;   // off the ground for longer than a knee punch needs
    bool justJumped;
    int limb;
  };
  const float cd = f.tuning.punchCooldown;
  const Press presses[] = {
      {"first punch: right hand", cd + 0.1f, false, false, kRight},
      {"second: left hand", cd + 0.1f, false, false, kLeft},
      {"in the air: the knee", cd + 0.1f, true, false, kKnee},
      // After the knee in the air it lands; given the time to stand on both feet again.
      {"just jumped: the knee again", cd + 1.0f, false, true, kKnee},
      {"back on the ground: right, the knee took no turn", cd + 0.1f, false, false, kRight},
      {"within the cooldown: nothing", cd - 0.2f, false, false, kNothing},
      {"after it: left", cd + 0.1f, false, false, kLeft},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    for (int frame = 0; frame < 600 && f.sincePunch < p.wait; ++frame) Frames(1);
    ASSERT_GE(f.sincePunch, p.wait);
    if (p.limb == kNothing) ASSERT_LT(f.sincePunch, cd) << "the press falls within the cooldown";
    if (p.airborne) puncher->sinceGrounded = f.tuning.airborne + 0.1f;
    if (p.justJumped) puncher->sinceJumped = 0.0f;
    f.Attack();
    EXPECT_EQ(Punching(f), p.limb);
    if (p.limb == kNothing) {
      // No punch began: the time since the last one runs on, and the movement lock with it.
      float before = f.sincePunch;
      Frames(6);
      EXPECT_GT(f.sincePunch, before);
      Frames(18);
    } else if (&p == &presses[0]) {
      EXPECT_EQ(Thrown(f), p.limb) << "the punching limb reaches out furthest";
    }
    Fighting(puncher).TargetAim(victim->mainRig->Position());
  }
}

// The guard's muscles let the punching arm go for the punch's time; the other arm keeps its guard.
TEST_F(FightingTest, APunchThrowsOnlyThePunchingArmOutOfItsGuard) {
  CharacterFighting& f = Fighting(puncher);
  auto guarded = [](engine::Rigidbody* hand) {
    int held = 0;
    // Climbs from the hand through each joint's connected body and stops at the first bone without
    // a muscle tone or a ragdoll joint.
    for (engine::Rigidbody* bone = hand; bone;) {
      auto* tone = bone->GetComponent<MuscleTone>();
      auto* joint = bone->GetComponent<engine::RagdollJoint>();
      if (!tone || !joint) break;
      // Adds 1 only when both twist limits equal the guard's exactly; a bone with either limit
      // changed counts as let go.
      held += joint->lowTwistLimit == tone->lowTwist && joint->highTwistLimit == tone->highTwist;
      bone = joint->connectedBody.get();
    }
    return held;
  };
  ASSERT_EQ(guarded(f.rightHand), 2) << "elbow and shoulder hold the guard";
  ASSERT_EQ(guarded(f.leftHand), 2);
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();  // the right hand's turn
  Frames(2);
  EXPECT_EQ(guarded(f.rightHand), 0);
  EXPECT_EQ(guarded(f.leftHand), 2);
  Seconds(f.tuning.punchTime + 0.1f);
  EXPECT_EQ(guarded(f.rightHand), 2) << "back in guard after the punch";
}

// The contact rules of a punching limb, one contact each, fed as the physics delivers them.
TEST_F(FightingTest, APunchingLimbHurtsOnlyByAFastContactInThePunchsLivePart) {
  CharacterFighting& f = Fighting(puncher);
  CharacterPunch& hand = *f.rightHandPunch;
  engine::Rigidbody* struck = victim->mainRig;
  struct Case {
    const char* what;
    float speed, sincePunch, punchTime;
    bool swinging, punching;
    bool hurts;
  };
  const float v = f.tuning.contactSpeed, w = f.tuning.shortPunchWindow, L = f.tuning.longPunch;
  const Case cases[] = {
      {"fast, early in a short punch", v + 0.5f, w - 0.1f, 0.3f, false, true, true},
      {"too slow", v - 0.1f, w - 0.1f, 0.3f, false, true, false},
      {"a short punch after its window", v + 0.5f, w + 0.05f, 0.3f, true, true, false},
      {"a punch exactly the boundary long is under neither rule", v + 0.5f, w + 0.3f, L, false, true, true},
      {"a long punch before it swings", v + 0.5f, w + 0.3f, L + 0.5f, false, true, false},
      {"a long punch swinging", v + 0.5f, w + 0.3f, L + 0.5f, true, true, true},
      {"a limb that is not punching", v + 5.0f, w - 0.1f, 0.3f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Health(victim).Respawn(100.0f);
    Seconds(Health(victim).tuning.spawnProtection + 0.1f);
    f.tuning.punchTime = c.punchTime;
    f.sincePunch = c.sincePunch;
    f.isSwinging = c.swinging;
    hand.isSetPunch = c.punching;
    engine::Collision hit;
    hit.rigidbody = struck;
    hit.gameObject = struck->gameObject;
    hit.collider = struck->gameObject->GetComponent<engine::Collider>();
    hit.relativeVelocity = {0, 0, -c.speed};
    hand.OnCollisionEnter(hit);
    EXPECT_EQ(Health(victim).currentHealth < 100.0f, c.hurts);
  }
}

TEST_F(FightingTest, AFistThatStrikesAWallEndsThePunchAndTheCooldownRunsFromTheWall) {
  CharacterFighting& f = Fighting(puncher);
  // The wall's near face is at z = -0.5, behind a puncher who strikes towards +z, so the contact
  // comes from the call below and not from the swing.
  engine::GameObject* wall = Block("Wall", {0, 1, -0.6f}, {2, 2, 0.2f});
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();  // the right hand
  Frames(6);
  ASSERT_TRUE(f.rightHandPunch->isSetPunch);
  engine::Collision hit;
  hit.collider = wall->GetComponent<engine::Collider>();
  hit.gameObject = wall;
  hit.relativeVelocity = {0, 0, f.tuning.contactSpeed + 1.0f};
  f.rightHandPunch->OnCollisionEnter(hit);
  Frames(2);
  EXPECT_FALSE(f.rightHandPunch->isSetPunch) << "the punch ended at its next step";
  // 0.5 s after the punch began but not after the wall: nothing.
  Seconds(f.tuning.punchCooldown - 6 * kFrame);
  // This press comes 2 frames past the cooldown counted from the punch's start, but 4 frames short
  // of it counted from the wall.
  f.Attack();
  EXPECT_EQ(Thrown(f), kNothing);
  // With the 24 frames spent in Thrown, this takes the time since the wall well past the cooldown.
  // The refused press used no turn, so the left hand is next.
  Seconds(0.2f);
  f.Attack();
  EXPECT_EQ(Thrown(f), kLeft);
}

TEST_F(FightingTest, ALooseWeaponIsTakenByTouchOnlyByAnUnarmedLivingStickmanAndHeldOnItsLayer) {
  CharacterFighting& f = Fighting(puncher);
  // Hung above the puncher's head, so that it falls onto him and is taken by touch.
  Weapon* first = LooseWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  ASSERT_TRUE(f.hasWeapon());
  EXPECT_EQ(first->owner.get(), puncher);
  EXPECT_EQ(WeaponLayer(first), kLayer) << "on the holder's layer, so it never bumps its holder";
  EXPECT_FALSE(first->GetComponent<CharacterStayInDimension>()->IsEnabled()) << "the hand keeps it in the plane";
  ASSERT_TRUE(f.holdWeaponJoint);
  EXPECT_EQ(f.holdWeaponJoint->connectedBody, first->body());
  EXPECT_LT(engine::Vector3::Distance(first->body()->Position(), f.rightHand->Position()), 0.6f);

  struct Case {
    const char* what;
    CharacterInformation* toucher;
    bool withBody;
    bool taken;
  };
  Health(victim).TakeDamage(1000.0f, nullptr, false);
  const Case cases[] = {
      {"armed already", puncher, true, false},
      {"dead", victim, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapon* w = LooseWeapon(c.toucher->mainRig->Position() + engine::Vector3(0, 1.0f, 0), c.withBody);
    Seconds(1.0f);
    EXPECT_EQ(static_cast<bool>(w->owner), c.taken);
  }
  EXPECT_EQ(f.weapon.get(), first);
}

TEST_F(FightingTest, AForcedPickupReplacesTheHeldWeaponAndABareWeaponCannotBeHeld) {
  CharacterFighting& f = Fighting(puncher);
  // No frame runs in this test, so the weapons stay where they are made and only the PickupWeapon
  // calls can change hands.
  Weapon* first = LooseWeapon({0, 5, 3});
  Weapon* second = LooseWeapon({0, 5, 5});
  Weapon* bare = LooseWeapon({0, 5, 7}, false);
  f.PickupWeapon(first, false);
  f.PickupWeapon(second, false);
  EXPECT_EQ(f.weapon.get(), first) << "not forced: the held one stays";
  f.PickupWeapon(second, true);
  EXPECT_EQ(f.weapon.get(), second);
  EXPECT_FALSE(first->owner);
  f.PickupWeapon(bare, true);
  EXPECT_EQ(f.weapon.get(), second) << "a weapon without a body of its own cannot hang from the hand";
}

TEST_F(FightingTest, ADroppedWeaponLiesLargerAndStaysOnTheDroppersLayerForThreeSecondsEvenIfTakenAgain) {
  CharacterFighting& f = Fighting(puncher);
  Health(victim).TakeDamage(1000.0f, nullptr, false);  // nobody else takes it up
  Weapon* w = LooseWeapon({0, 5, 3});
  f.PickupWeapon(w, false);
  EXPECT_FLOAT_EQ(w->transform->LocalScale().x, 1.0f);
  // Starts as true, so the later check passes only if the drop really announced the change.
  bool armed = true;
  f.OnWeaponChange.Subscribe([&](bool now) { armed = now; });
  f.DropWeapon();
  EXPECT_FALSE(armed);
  EXPECT_FALSE(w->owner);
  EXPECT_FALSE(f.holdWeaponJoint);
  EXPECT_FLOAT_EQ(w->transform->LocalScale().x, 1.25f);
  EXPECT_TRUE(w->GetComponent<CharacterStayInDimension>()->IsEnabled());
  Seconds(1.0f);
  EXPECT_EQ(WeaponLayer(w), kLayer) << "the dropper cannot touch it again yet";
  f.PickupWeapon(w, false);
  EXPECT_FLOAT_EQ(w->transform->LocalScale().x, 1.0f);
  // Ends 0.1 s after the drop's timer, counting the second already waited. The layer must go back
  // to 0 although the weapon was taken again meanwhile.
  Seconds(f.tuning.dropIgnoreSeconds - 1.0f + 0.1f);
  EXPECT_EQ(WeaponLayer(w), 0) << "the drop's timer ends while it is held again";
  f.DropWeapon();
  f.DropWeapon();  // unarmed: nothing
  EXPECT_FALSE(f.hasWeapon());
}

TEST_F(FightingTest, TheHeldWeaponTurnsItsBarrelTowardsTheAimUpAndDown) {
  CharacterFighting& f = Fighting(puncher);
  Weapon* w = LooseWeapon({0, 5, 3});
  f.PickupWeapon(w, false);
  // Seen from the aim's origin, 3 units away, these are level, about 34 degrees up and 18 down. A
  // barrel that stayed level would miss the 30 degree tolerance on the second.
  for (float height : {0.0f, 2.0f, -1.0f}) {
    SCOPED_TRACE(height);
    engine::Vector3 target = f.aimHelper->transform->Position() + engine::Vector3(0, height, 3.0f);
    for (int i = 0; i < 90; ++i) {
      f.TargetAim(target);
      Frames(1);
    }
    float angle = engine::Vector3::Angle(w->body()->transform->Right(), f.aimHelper->Value());
    EXPECT_LT(angle, 30.0f);
  }
}

TEST_F(FightingTest, DeathLetsGoOfTheWeaponBeforeTheDeathIsHeard) {
  Weapon* pistol = LooseWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  ASSERT_TRUE(Fighting(puncher).hasWeapon());
  // Stays true if the event never comes or comes while the weapon is still held, so both failures
  // show in the check below.
  bool armedAtDeath = true;
  Health(puncher).OnStickmanDie.Subscribe(
      [&](CharacterInformation*, CharacterInformation*) { armedAtDeath = Fighting(puncher).hasWeapon(); });
  Health(puncher).TakeDamage(1000.0f, victim, false);
  EXPECT_FALSE(armedAtDeath);
  EXPECT_FALSE(pistol->owner);
}

}  // namespace
