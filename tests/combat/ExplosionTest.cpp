// Blasts and crates: the damage falls off linearly to the radius, a blast without damage only
// pushes, crates in reach of a blast go off in the same call, credited to whoever set off the
// first, and a crate with a fuse goes off by itself, credited to nobody.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"
#include "combat/BombCrate.h"
#include "combat/Explosion.h"
#include "engine/core/Scene.h"

namespace {

using engine::Vector3;

class ExplosionTest : public ArmouryFixture {
 protected:
  // A crate standing on the floor at `z`, past its first frame.
  BombCrate* StandCrate(float z, const char* templ = ProjectileTemplates::kCrate) {
    engine::GameObject* go = Named(templ).Instantiate({0, 0.45f, z}, engine::Quaternion::Identity());
    return go->GetComponent<BombCrate>();
  }
};

TEST_F(ExplosionTest, ACratesBlastFallsOffLinearlyToItsRadius) {
  struct Case {
    float distance;
    float offered;  // 0: below the 1 point a hit needs
  };
  const Case cases[] = {{0.6f, 67.5f}, {3.0f, 37.5f}, {4.5f, 18.75f}, {5.9f, 1.25f}, {5.95f, 0.0f}};
  float z = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    BombCrate* crate = StandCrate(z += 20.0f);
    Frames(1);
    Probe* probe = MakeProbe(crate->transform->Position() + Vector3(0, 0, c.distance), 0.3f, 1000.0f, false);
    crate->Blow(nullptr);
    ASSERT_EQ(probe->hits.size(), c.offered > 0.0f ? 1u : 0u);
    if (c.offered > 0.0f) {
      EXPECT_NEAR(probe->hits[0].damage, c.offered, 1e-3f);
    }
  }
}

TEST_F(ExplosionTest, ABlastWithoutDamagePushesButNeverHurts) {
  Probe* probe = MakeProbe({0, 2, 1.5f}, 0.3f, 50.0f);
  engine::GameObject* go = scene->CreateObject("Blast");
  go->transform.SetPosition({0, 2, 0});
  auto* blast = go->AddComponent<Explosion>();
  blast->radius = 3.0f;
  blast->force = 5000.0f;
  blast->SetDamager(nullptr, 0.0f);
  blast->Explode();
  Frames(1);
  EXPECT_TRUE(probe->hits.empty());
  EXPECT_GT(probe->body->Velocity().z, 1.0f) << "pushed away from the centre";
}

// Crate A is shot; B stands in its reach, the probe in both. B's blast runs inside A's, before A
// reaches the probe, and both are the shooter's.
TEST_F(ExplosionTest, ACrateChainGoesOffInOneStepDepthFirstCreditedToTheShooter) {
  CharacterInformation* shooter = Spawn(-15.0f, 0);
  BombCrate* a = StandCrate(0.0f);
  BombCrate* b = StandCrate(1.5f);
  Frames(1);
  Probe* probe = MakeProbe({0, 0.45f, 4.5f}, 0.3f, 1000.0f, false);
  engine::Ref<BombCrate> first(a), second(b);
  Fire(ProjectileTemplates::kBullet, {0, 0.45f, -3}, Vector3::Forward(), 20.0f, shooter);
  int frames = 0;
  while (first && frames++ < 10) {
    Frames(1);
    EXPECT_EQ(static_cast<bool>(first), static_cast<bool>(second)) << "both go in the same step";
  }
  ASSERT_FALSE(first);
  ASSERT_EQ(probe->hits.size(), 2u);
  float dB = Vector3::Distance(probe->body->Position(), {0, 0.45f, 1.5f});
  EXPECT_NEAR(probe->hits[0].damage, 75.0f * (6.0f - dB) / 6.0f, 0.5f) << "the inner crate's blast first";
  EXPECT_NEAR(probe->hits[1].damage, 75.0f * (6.0f - 4.5f) / 6.0f, 0.5f);
  for (const HitReport& h : probe->hits) EXPECT_EQ(h.attacker, shooter);
  EXPECT_GT(shooter->damage, 0.0f) << "the shooter's statistics count the chain";
}

TEST_F(ExplosionTest, AFusedCrateGoesOffByItselfCreditingNobody) {
  engine::GameObject* go = Named(ProjectileTemplates::kFusedCrate).Instantiate({0, 0.45f, 0}, engine::Quaternion::Identity());
  auto* crate = go->GetComponent<BombCrate>();
  ASSERT_TRUE(crate->autoExplode);
  crate->explodeAfter = 3.0f;
  Probe* probe = MakeProbe({0, 0.45f, 2}, 0.3f, 1000.0f, false);
  engine::Ref<BombCrate> fused(crate);
  Seconds(2.9f);
  EXPECT_TRUE(fused);
  EXPECT_TRUE(probe->hits.empty());
  Seconds(0.2f);
  EXPECT_FALSE(fused);
  ASSERT_EQ(probe->hits.size(), 1u);
  EXPECT_EQ(probe->hits[0].attacker, nullptr);
}

TEST_F(ExplosionTest, ACrateBlownBeforeItsFirstFrameGoesWithoutABlast) {
  BombCrate* crate = StandCrate(0.0f);
  Probe* probe = MakeProbe({0, 0.45f, 2}, 0.3f, 1000.0f, false);
  engine::Ref<BombCrate> early(crate);
  crate->Blow(nullptr);
  Frames(1);
  EXPECT_FALSE(early);
  EXPECT_TRUE(probe->hits.empty());
}

}  // namespace
