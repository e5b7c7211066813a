// A stickman with a gun: the held gun settles on the aim, and a computer stickman fires from
// where it stands when it has no room to keep its distance, and from a height at an opponent below
// instead of walking off to it.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"
#include "combat/AIController.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"

namespace {

constexpr int kPistol = 0;

class ArmedStickmanTest : public ArmouryFixture {
 protected:
  // A pistol lying beside `holder` (a weapon lies in the world a while before anyone takes it),
  // then in its hand.
  Weapon* Arm(CharacterInformation* holder) {
    Weapon* pistol = MakeWeapon(kPistol, holder->mainRig->Position() + engine::Vector3(0, 0.5f, 0.5f), 1.0f, true);
    Frames(1);
    holder->GetComponent<CharacterFighting>()->PickupWeapon(pistol, true);
    EXPECT_TRUE(holder->GetComponent<CharacterFighting>()->hasWeapon());
    return pistol;
  }
  // `shooter` holds a pistol and fights `target` from now on; the target does not fight back.
  void Fight(CharacterInformation* shooter, CharacterInformation* target) {
    target->GetComponent<AIController>()->SetEnabled(false);
    Arm(shooter);
    auto* ai = shooter->GetComponent<AIController>();
    ai->SetEnabled(true);
    ai->RegisterEnemies({shooter, target});
    ai->startDelay = 0.0f;
    ai->targetEnemy = target;
    ai->policy.tuning.jumpPerMille = 0;
    ai->policy.tuning.attackJumpPerMille = 0;
  }
};

// Hung from the hand anywhere but at its centre of mass, its own weight and the pull towards the
// hold point turned a gun 10 to 20 degrees off the aim for good.
TEST_F(ArmedStickmanTest, AHeldGunSettlesOnTheAimLevelUpAndDown) {
  CharacterInformation* holder = Spawn(0.0f, 0);
  holder->GetComponent<AIController>()->SetEnabled(false);
  Frames(40);
  Weapon* pistol = Arm(holder);
  CharacterFighting& f = *holder->GetComponent<CharacterFighting>();
  for (float height : {0.0f, 2.0f, -1.0f}) {
    SCOPED_TRACE(height);
    engine::Vector3 target = f.aimHelper->transform->Position() + engine::Vector3(0, height, 3.0f);
    for (int i = 0; i < 120; ++i) {
      f.aimHelper->TargetAim(target);
      Frames(1);
    }
    EXPECT_LT(engine::Vector3::Angle(pistol->muzzleTransform->Forward(), f.aimHelper->Value()), 2.0f);
  }
}

TEST_F(ArmedStickmanTest, WithItsBackToAWallItHoldsItsPlaceAndFires) {
  CharacterInformation* shooter = Spawn(0.0f, 0);
  CharacterInformation* target = Spawn(3.0f, 1);
  Block("Wall", {0, 5.0f, -0.6f}, {2, 10.0f, 0.4f});
  Frames(40);  // past the spawn protection
  Fight(shooter, target);
  float full = Health(target).currentHealth;
  Seconds(4.0f);
  EXPECT_LT(Health(target).currentHealth, full) << "too near to keep its distance, it shoots from the wall";
  EXPECT_GT(shooter->mainRig->Position().z, -0.4f);
}

TEST_F(ArmedStickmanTest, FromAHeightItShootsDownInsteadOfWalkingOffTheEdge) {
  Block("Ledge", {0, 1.5f, -1.5f}, {2, 3.0f, 4.0f});  // top at y = 3, edge at z = 0.5
  CharacterInformation* shooter = Spawn(-0.3f, 0);
  for (auto& body : shooter->rigidbodies) body->SetPosition(body->Position() + engine::Vector3(0, 3.05f, 0));
  CharacterInformation* target = Spawn(6.0f, 1);
  Frames(40);
  Fight(shooter, target);
  target->Freeze(true);  // it takes the hits where it stands, so the distance stays in the band
  float full = Health(target).currentHealth;
  Seconds(4.0f);
  EXPECT_GT(shooter->mainRig->Position().y, 3.5f) << "it stayed up on the ledge";
  EXPECT_LT(Health(target).currentHealth, full) << "and hit the opponent below from there";
}

}  // namespace

// The weapon search keeps its list of weapons current as weapons are made, destroyed or put away.
TEST_F(ArmedStickmanTest, AnUnarmedComputerGoesForTheNearestLooseWeaponAsWeaponsComeAndGo) {
  CharacterInformation* seeker = Spawn(0.0f, 0);
  CharacterInformation* other = Spawn(9.0f, 1);
  other->GetComponent<AIController>()->SetEnabled(false);
  auto* ai = seeker->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->RegisterEnemies({seeker, other});
  ai->startDelay = 0.0f;
  Frames(2);
  EXPECT_EQ(ai->targetWeapon.get(), nullptr) << "none lies about";

  Weapon* far = MakeWeapon(kPistol, {0, 0.5f, 4.0f});
  Frames(1);
  EXPECT_EQ(ai->targetWeapon.get(), far);
  Weapon* near = MakeWeapon(kPistol, {0, 0.5f, -2.0f});
  Frames(1);
  EXPECT_EQ(ai->targetWeapon.get(), near) << "a weapon made after the first search is found";
  engine::Destroy(near->gameObject);
  Frames(2);
  EXPECT_EQ(ai->targetWeapon.get(), far) << "a destroyed one is forgotten";
  far->gameObject->SetActive(false);
  Frames(1);
  EXPECT_EQ(ai->targetWeapon.get(), nullptr) << "an inactive one is not seen";
  far->gameObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(ai->targetWeapon.get(), far) << "and seen again once active";
}
