// Body parts touching the arena: kill zones kill (through the intake's gates), loose weapons are
// picked up by an unarmed living stickman.
#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterParticles.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace {

class PartContactTest : public StickmanFixture {
 protected:
  Weapon* DropWeapon(const engine::Vector3& at) {
    engine::GameObject* go = scene->CreateObject("Pistol");
    go->transform.SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->mass = 2.0f;
    go->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.5f};
    return go->AddComponent<Weapon>();
  }
};

TEST_F(PartContactTest, KillZoneKillsAndSpraysTheFallOutEffect) {
  CharacterInformation* info = Spawn(0.0f);
  Frames(40);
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

TEST_F(PartContactTest, LooseWeaponIsPickedUpOnceByAnUnarmedLivingStickman) {
  CharacterInformation* info = Spawn(0.0f);
  Frames(30);
  Weapon* first = DropWeapon({0, 2.3f, 0});
  Seconds(1.0f);
  auto* fighting = info->GetComponent<CharacterFighting>();
  ASSERT_TRUE(fighting->hasWeapon());
  EXPECT_EQ(fighting->weapon.get(), first);
  EXPECT_EQ(first->owner.get(), info);
  Weapon* second = DropWeapon({0, 2.3f, 0.1f});
  Seconds(1.0f);
  EXPECT_EQ(fighting->weapon.get(), first);
  EXPECT_FALSE(second->owner);
  fighting->DropWeapon();
  EXPECT_FALSE(first->owner);
  EXPECT_FALSE(fighting->hasWeapon());
}

}  // namespace
