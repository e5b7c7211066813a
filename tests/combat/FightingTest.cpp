// A stickman's fists and its weapon hand: punches that reach out, the cooldown between them,
// knee punches in the air, picking a loose weapon up by touch and letting go of it. (That a punch
// lands and hurts is shown by the computer's fights in OpponentTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character/CharacterInformation.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/physics/BoxCollider.h"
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
  // How far each limb gets towards the victim during the next punch's time, world units.
  std::vector<float> Reach(const std::vector<engine::Rigidbody*>& limbs) {
    std::vector<float> start, best(limbs.size(), 0.0f);
    for (engine::Rigidbody* l : limbs) start.push_back(l->Position().z);
    for (int frame = 0; frame < 24; ++frame) {
      Frames(1);
      for (size_t i = 0; i < limbs.size(); ++i) best[i] = std::max(best[i], limbs[i]->Position().z - start[i]);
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
    std::vector<float> reach = Reach(limbs);
    EXPECT_GT(reach[p.limb], 0.25f) << "the punching limb reaches out";
    for (size_t i = 0; i < limbs.size(); ++i) {
      // The others only ride along with the body the punch pulls forward.
      if (i != p.limb) {
        EXPECT_LT(reach[i], reach[p.limb] / 2) << "limb " << i;
      }
    }
  }
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();
  Frames(6);
  ASSERT_LT(6 * kFrame, f.tuning.punchCooldown);
  f.Attack();  // within the cooldown of the first
  std::vector<float> reach = Reach(limbs);
  EXPECT_LT(reach[0], reach[1] / 2) << "the right hand waits for its turn";
}

TEST_F(FightingTest, InTheAirTheKneePunches) {
  CharacterFighting& f = Fighting(puncher);
  puncher->sinceGrounded = f.tuning.airborne + 0.1f;  // airborne for longer than a knee punch needs
  f.Attack();
  std::vector<float> reach = Reach({f.leftKnee, f.rightHand, f.leftHand});
  EXPECT_GT(reach[0], 0.2f);
  EXPECT_LT(reach[1], 0.1f);
  EXPECT_LT(reach[2], 0.1f);
}

TEST_F(FightingTest, LooseWeaponIsPickedUpOnceByAnUnarmedLivingStickmanAndBlocksPunches) {
  Weapon* first = DropWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  CharacterFighting& f = Fighting(puncher);
  ASSERT_TRUE(f.hasWeapon());
  EXPECT_EQ(f.weapon.get(), first);
  EXPECT_EQ(first->owner.get(), puncher);
  Weapon* second = DropWeapon({0, 2.3f, 0.1f});
  Seconds(1.0f);
  EXPECT_EQ(f.weapon.get(), first);
  EXPECT_FALSE(second->owner);
  Seconds(f.tuning.punchCooldown + 0.1f);
  f.Attack();
  EXPECT_LT(Reach({f.leftHand})[0], 0.1f) << "an armed stickman does not punch";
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
