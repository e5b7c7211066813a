// The arenas' "Bomb" props are live explosives: shot in a real match, one blows up and hurts the
// stickmen beside it, crediting the shooter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/RagdollPose.h"
#include "combat/Bullet.h"
#include "combat/ProjectileTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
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

// A crate that falls into the void is gone, without a blast, instead of lying under the floor in
// sight; one on the floor stays.
TEST_F(ArenaBombTest, ACrateInTheVoidIsRemovedWithoutABlastAndOneOnTheFloorStays) {
  StartFight();
  engine::GameObject* bottom = nullptr;
  for (auto* box : game->PlayingMap()->GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->gameObject->tag == "KillOnTouch" && box->gameObject->name == "Bottom") bottom = box->gameObject;
  }
  ASSERT_NE(bottom, nullptr);
  const float top = bottom->transform.Position().y + bottom->GetComponent<engine::BoxCollider>()->size.y * 0.5f;
  const engine::Template* crate = engine::TemplateLibrary::Find(ProjectileTemplates::kCrate);
  engine::Ref<engine::GameObject> inVoid = crate->Instantiate({0, top + 1.0f, 0}, engine::Quaternion::Identity());
  Vector3 onFloor = game->PlayingMap()->spawnPosition[1]->Position() + Vector3(0, 1.0f, 0);
  engine::Ref<engine::GameObject> kept = crate->Instantiate(onFloor, engine::Quaternion::Identity());
  float health[4];
  for (int i = 0; i < 4; ++i) health[i] = Health(i)->currentHealth;
  Seconds(1.5f);
  EXPECT_FALSE(inVoid) << "removed in the void";
  EXPECT_TRUE(kept) << "a crate on the floor stays";
  for (int i = 0; i < 4; ++i) EXPECT_GE(Health(i)->currentHealth, health[i] - 20.0f) << "no blast from below: " << i;
}

// A shot reads at 1280x720 as a bright tracer of some length, not a speck: its streak on the
// screen, in the arena's own framing, is at least 60 pixels long and 5 wide at the head.
TEST_F(ArenaBombTest, AShotIsDrawnAsAVisibleTracerAt1280x720) {
  engine::Screen::SetSize(1280, 720);
  StartFight();
  Frames(2);  // the arena's framing has settled the camera
  Vector3 from = game->PlayingMap()->spawnPosition[0]->Position() + Vector3(0, 1.0f, 0);
  engine::GameObject* shot = engine::TemplateLibrary::Find(ProjectileTemplates::kBullet)
                                 ->Instantiate(from, engine::Quaternion::LookRotation(Vector3(0, 0, 1)));
  shot->GetComponent<Bullet>()->SetBullet(0.0f, nullptr);
  auto* streak = shot->GetComponent<engine::LineRenderer>();
  ASSERT_NE(streak, nullptr);
  ASSERT_EQ(streak->PositionCount(), 2);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  auto screen = [&](const Vector3& local) {
    return camera->WorldToScreenPoint(shot->transform.TransformPoint(local), 1280, 720);
  };
  Vector3 tail = screen(streak->positions[0]), head = screen(streak->positions[1]);
  float length = std::hypot(head.x - tail.x, head.y - tail.y);
  float pixelsPerUnit = length / (streak->positions[1] - streak->positions[0]).Magnitude();
  EXPECT_GE(length, 60.0f);
  EXPECT_GE(streak->endWidth * pixelsPerUnit, 5.0f) << "the head's width in pixels";
  EXPECT_FLOAT_EQ(streak->endColor.a, 1.0f) << "an opaque head";
  EXPECT_GE(std::min({streak->endColor.r, streak->endColor.g}), 0.9f) << "a bright head";
  engine::Destroy(shot);
}

}  // namespace
