// Body parts touching the arena: kill zones kill, through the intake's gates.
#include <gtest/gtest.h>

#include "support/StickmanFixture.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/DamageKind.h"
#include "character/CharacterParticles.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Kill-zone blocks are set against a spawned stickman, and its life is read after some simulated
// time. Two tests first wait 40 frames for the spawn protection to pass, then place the block and
// throw the main body at it. The other places the block first and checks after five frames, while
// the protection still holds.
class PartContactTest : public StickmanFixture {};

TEST_F(PartContactTest, KillZoneKillsAndSpraysTheFallOutEffect) {
  CharacterInformation* info = Spawn(0.0f);
  Frames(40);
  // The block spans z from -0.9 to -0.3, just behind a stickman at 0.
  Block("Left", {0, 0.5f, -0.6f}, {2, 3, 0.6f}, "KillOnTouch");
  info->mainRig->SetVelocity({0, 0, -3});
  Seconds(1.0f);
  EXPECT_FALSE(info->isAlive);
  EXPECT_TRUE(info->GetComponent<CharacterParticles>()->fallOutEffect->IsPlaying());
}

TEST_F(PartContactTest, FreshlySpawnedStickmanSurvivesAKillZone) {
  Block("Bottom", {0, 0.5f, 0}, {2, 3, 3}, "KillOnTouch");
  CharacterInformation* info = Spawn(0.0f);
  Frames(5);
  EXPECT_TRUE(info->isAlive);
}

TEST_F(PartContactTest, AnImmortalStickmanDiesInAKillZoneButNotToAPunch) {
  CharacterInformation* info = Spawn(0.0f);
  Frames(40);
  // Five seconds outlast the one second run below, so the death comes while the shield is still
  // up.
  info->Immortal(5.0f);
  Health(info).TakeDamage(1000.0f, nullptr, false, DamageKind::Punch);
  EXPECT_TRUE(info->isAlive) << "the shield holds against blows";
  Block("Left", {0, 0.5f, -0.6f}, {2, 3, 0.6f}, "KillOnTouch");
  info->mainRig->SetVelocity({0, 0, -3});
  Seconds(1.0f);
  EXPECT_FALSE(info->isAlive) << "but the void takes the shielded too, not after the shield ran out";
}

}  // namespace
