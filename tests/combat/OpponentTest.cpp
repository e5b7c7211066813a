// Stickmen driven by the shared fight policy: the computer's AI and the player's autoplay.
#include <gtest/gtest.h>

#include <cmath>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "combat/AutoplayPilot.h"
#include "combat/FightPolicy.h"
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
  CharacterInformation* a = nullptr;
  CharacterInformation* b = nullptr;
};

TEST_F(OpponentTest, AiWaitsItsStartDelayThenWalksUpAndPunches) {
  auto* ai = b->GetComponent<AIController>();
  ai->SetEnabled(true);
  ai->ResetDelay();
  float gap = Gap();
  Seconds(ai->idleSeconds - 0.1f);
  EXPECT_FALSE(b->GetComponent<CharacterStep>()->running);
  EXPECT_NEAR(Gap(), gap, 0.3f);
  Seconds(6.0f);
  EXPECT_LT(Gap(), gap - 3.0f);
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
  float gap = Gap();
  Seconds(4.0f);
  EXPECT_LT(Gap(), gap - 3.0f);
  Seconds(4.0f);
  EXPECT_LT(Health(b).currentHealth, 100.0f);  // close enough, it punched
  EXPECT_GT(a->damage, 0.0f);
  controller->HideController(false);
  Frames(2);
  EXPECT_FALSE(controller->holdAttack);
}

}  // namespace
