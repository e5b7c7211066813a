// A stickman's fists and its weapon hand: punches that reach out, the cooldown between them,
// knee punches in the air, picking a loose weapon up by touch and letting go of it. (That a punch
// lands and hurts is shown by the computer's fights in OpponentTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character/CharacterInformation.h"
#include "character/MuscleTone.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/physics/BoxCollider.h"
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
  Weapon* DropWeapon(const engine::Vector3& at) {
    engine::GameObject* go = scene->CreateObject("Pistol");
    go->transform.SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->mass = 2.0f;
    go->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.5f};
    return go->AddComponent<Weapon>();
  }
  struct Reached {
    float moved = 0.0f;  // from where the limb was, towards the victim
    float ahead = 0.0f;  // in front of where the puncher's body was
  };
  // How far each limb gets towards the victim during the next punch's time, world units. A
  // guard holds the fists in front of the body already, so how far a punch moves one says less
  // than how far in front of the body it gets.
  std::vector<Reached> Reach(const std::vector<engine::Rigidbody*>& limbs) {
    std::vector<float> start;
    std::vector<Reached> best(limbs.size(), {0.0f, -1e9f});
    for (engine::Rigidbody* l : limbs) start.push_back(l->Position().z);
    const float body = puncher->mainRig->Position().z;
    for (int frame = 0; frame < 24; ++frame) {
      Frames(1);
      for (size_t i = 0; i < limbs.size(); ++i) {
        best[i].moved = std::max(best[i].moved, limbs[i]->Position().z - start[i]);
        best[i].ahead = std::max(best[i].ahead, limbs[i]->Position().z - body);
      }
    }
    return best;
  }

  CharacterInformation* puncher = nullptr;
  CharacterInformation* victim = nullptr;
};

TEST_F(FightingTest, OnTheGroundHandsTakeTurnsAndAPressWithinTheCooldownThrowsNothing) {
  CharacterFighting& f = Fighting(puncher);
  const std::vector<engine::Rigidbody*> limbs = {f.rightHand, f.leftHand, f.leftKnee};
  struct Press {
    const char* what;
    size_t limb;  // index in `limbs` of the one that must go out
  };
  const Press presses[] = {{"first punch: right hand", 0}, {"second: left hand", 1}, {"third: right again", 0}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    Seconds(f.tuning.punchCooldown + 0.1f);
    f.Attack();
    std::vector<Reached> reach = Reach(limbs);
    EXPECT_GT(reach[p.limb].ahead, 0.3f) << "the punching limb reaches out";
    for (size_t i = 0; i < limbs.size(); ++i) {
      // The others only ride along with the body the punch pulls forward.
      if (i != p.limb) {
        EXPECT_LT(reach[i].moved, reach[p.limb].moved / 2) << "limb " << i;
      }
    }
  }
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();
  Frames(6);
  ASSERT_LT(6 * kFrame, f.tuning.punchCooldown);
  f.Attack();  // within the cooldown of the first
  std::vector<Reached> reach = Reach(limbs);
  EXPECT_LT(reach[0].moved, reach[1].moved / 2) << "the right hand waits for its turn";
}

// The guard's muscles let the punching arm go for the punch's time; the other arm keeps its guard.
TEST_F(FightingTest, APunchThrowsOnlyThePunchingArmOutOfItsGuard) {
  CharacterFighting& f = Fighting(puncher);
  auto guarded = [](engine::Rigidbody* hand) {
    int held = 0;
    for (engine::Rigidbody* bone = hand; bone;) {
      auto* tone = bone->GetComponent<MuscleTone>();
      auto* joint = bone->GetComponent<engine::RagdollJoint>();
      if (!tone || !joint) break;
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

TEST_F(FightingTest, InTheAirTheKneePunches) {
  CharacterFighting& f = Fighting(puncher);
  puncher->sinceGrounded = f.tuning.airborne + 0.1f;  // airborne for longer than a knee punch needs
  f.Attack();
  std::vector<Reached> reach = Reach({f.leftKnee, f.rightHand, f.leftHand});
  EXPECT_GT(reach[0].moved, 0.2f);
  // The hands only ride along with the body the knee pulls forward.
  EXPECT_LT(reach[1].moved, reach[0].moved / 4);
  EXPECT_LT(reach[2].moved, reach[0].moved / 4);
}

TEST_F(FightingTest, LooseWeaponIsPickedUpOnceByAnUnarmedLivingStickmanAndBlocksPunches) {
  Weapon* first = DropWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  CharacterFighting& f = Fighting(puncher);
  ASSERT_TRUE(f.hasWeapon());
  EXPECT_EQ(f.weapon.get(), first);
  EXPECT_EQ(first->owner.get(), puncher);
  // Onto the armed one's back, where the other's guard cannot catch it.
  Weapon* second = DropWeapon({0, 2.3f, -0.1f});
  Seconds(1.0f);
  EXPECT_EQ(f.weapon.get(), first);
  EXPECT_FALSE(second->owner);
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();
  EXPECT_LT(Reach({f.leftHand})[0].moved, 0.1f) << "an armed stickman does not punch";
  f.DropWeapon();
  EXPECT_FALSE(first->owner);
  EXPECT_FALSE(f.hasWeapon());
}

TEST_F(FightingTest, DeathLetsGoOfTheWeaponBeforeTheDeathIsHeard) {
  Weapon* pistol = DropWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  ASSERT_TRUE(Fighting(puncher).hasWeapon());
  bool armedAtDeath = true;
  bool iconSaysUnarmed = false;
  Fighting(puncher).OnWeaponChange.Subscribe([&](bool armed) { iconSaysUnarmed = !armed; });
  Health(puncher).OnStickmanDie.Subscribe(
      [&](CharacterInformation*, CharacterInformation*) { armedAtDeath = Fighting(puncher).hasWeapon(); });
  Health(puncher).TakeDamage(1000.0f, victim, false);
  EXPECT_FALSE(armedAtDeath);
  EXPECT_TRUE(iconSaysUnarmed);
  EXPECT_FALSE(pistol->owner);
}

}  // namespace
