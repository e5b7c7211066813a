// The arenas' "Bomb" props are live explosives: shot in a real match, one blows up and hurts the
// stickmen beside it, crediting the shooter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/RagdollPose.h"
#include "combat/Bullet.h"
#include "combat/ProjectileTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/Rigidbody.h"
#include "match/Game.h"
#include "match/Map.h"
#include "support/MatchFlowFixture.h"
#include "ui/MenuUI.h"

using engine::Vector3;

namespace {

class ArenaBombTest : public testing_support::MatchFlowFixture {
 protected:
  // A fight in the arena named `arena`, when the rotation brings it up within a few tries.
  bool FightIn(const std::string& arena) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      game->LoadMenu(false);
      Frames(1);
      engine::Random::InitState(seed);
      PressPlay();
      if (game->PlayingMap()->gameObject->name != arena) continue;
      Seconds(3.0f);
      return FightOn();
    }
    return false;
  }
  std::vector<engine::Rigidbody*> Bombs() {
    std::vector<engine::Rigidbody*> out;
    for (auto* body : game->PlayingMap()->GetComponentsInChildren<engine::Rigidbody>()) {
      if (Map::IsLiveExplosive(body->gameObject->name)) out.push_back(body);
    }
    return out;
  }
};

TEST_F(ArenaBombTest, AShotBombPropExplodesAndHurtsTheStickmenBesideIt) {
  const struct {
    const char* arena;
    size_t bombs;
  } rows[] = {{"Powder Pit", 2}, {"Foundry", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arena);
    ASSERT_TRUE(FightIn(row.arena));
    std::vector<engine::Rigidbody*> bombs = Bombs();
    ASSERT_EQ(bombs.size(), row.bombs);
    engine::Ref<engine::Rigidbody> bomb(bombs[0]);
    Vector3 at = bomb->Position();
    // An enemy stands a step beside the bomb; the player shoots the bomb from 4 units away.
    Slot(1)->GetComponent<RagdollPose>()->StandAt(at + Vector3(0, -0.5f, 1.0f));
    Seconds(0.5f);
    const float before = Health(1)->currentHealth;
    CharacterInformation* credited = nullptr;
    engine::EventToken token = Health(1)->OnStickmanHit.Subscribe([&](const HitReport& r) { credited = r.attacker; });
    Vector3 from = at + Vector3(0, 0, -4.0f);
    engine::GameObject* shot = engine::TemplateLibrary::Find(ProjectileTemplates::kBullet)
                                   ->Instantiate(from, engine::Quaternion::LookRotation(Vector3(0, 0, 1)));
    shot->GetComponent<Bullet>()->SetBullet(20.0f, Slot(0));
    Seconds(0.5f);
    EXPECT_FALSE(bomb) << "the bomb blew up";
    EXPECT_LT(Health(1)->currentHealth, before - 20.0f) << "the blast hurt the enemy beside it";
    EXPECT_EQ(credited, Slot(0)) << "credited to the shooter";
    Health(1)->OnStickmanHit.Unsubscribe(token);
  }
}

}  // namespace
