// What a shot does when it meets something: a bullet hurts the first body part it hits with the
// damage it was launched with and knocks it back along its launch direction, flies on past loose
// weapons and ends on scenery; a bouncing shot counts its contacts; a grenade explodes on a
// stickman or on the floor contact that uses up its bounces.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"
#include "combat/BounceBullet.h"
#include "combat/Grenade.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Vector3;

class ProjectileTest : public ArmouryFixture {
 protected:
  // Hit effects left playing where a shot ended.
  int PlayingHitEffects() {
    int n = 0;
    for (auto* ps : scene->FindObjectsOfType<engine::ParticleSystem>()) {
      n += ps->gameObject->name == "Hit" && !ps->transform->Parent() && ps->IsPlaying();
    }
    return n;
  }
};

TEST_F(ProjectileTest, ABulletOffersItsLaunchDamageAndKnocksBackAlongItsLaunchDirection) {
  CharacterInformation* shooter = Spawn(-20.0f, 0);
  const Vector3 from{0, 2, 0}, launch = Vector3::Forward();
  Bullet* b = Fire(ProjectileTemplates::kBullet, from, launch, 20.0f, shooter);
  // Turned after launch, as a fan turns its shots: it flies the new way...
  b->transform->Rotate({-30.0f, 0.0f, 0.0f});
  Vector3 flight = b->transform->Forward();
  ASSERT_GT(Vector3::Angle(flight, launch), 29.0f);
  Probe* probe = MakeProbe(from + flight * 4.0f);
  Frames(10);
  ASSERT_EQ(probe->hits.size(), 1u) << "it follows its turn";
  EXPECT_EQ(probe->hits[0].damage, 20.0f);
  EXPECT_EQ(probe->hits[0].attacker, shooter);
  // ...but pushes the way it was launched, with 1500 on 1000 kg.
  Vector3 v = probe->body->Velocity();
  EXPECT_LT(Vector3::Angle(v, launch), 3.0f);
  EXPECT_NEAR(v.Magnitude(), 1.5f, 0.15f);
  EXPECT_EQ(LiveShots(), 0u);
  EXPECT_EQ(PlayingHitEffects(), 0) << "a hit on a body part shows the stickman's own effect";
}

TEST_F(ProjectileTest, ABulletFliesOnPastALooseWeapon) {
  Weapon* lying = MakeWeapon(0, {0, 2, 3}, 1.0f, true);
  lying->body()->useGravity = false;
  Probe* probe = MakeProbe({0, 2, 7});
  Fire(ProjectileTemplates::kBullet, {0, 2, 0}, Vector3::Forward(), 20.0f);
  Frames(10);
  EXPECT_EQ(probe->hits.size(), 1u);
  EXPECT_EQ(LiveShots(), 0u);
}

TEST_F(ProjectileTest, ABulletEndsOnSceneryWithItsHitEffectAndInAKillZoneWithout) {
  struct Case {
    const char* tag;
    int effects;
  };
  for (const Case& c : {Case{"Ground", 1}, Case{"KillOnTouch", 0}}) {
    SCOPED_TRACE(c.tag);
    engine::GameObject* wall = Block("Wall", {0, 2, 5}, {2, 4, 1}, c.tag);
    Fire(ProjectileTemplates::kBullet, {0, 2, 0}, Vector3::Forward(), 20.0f);
    Frames(6);
    EXPECT_EQ(LiveShots(), 0u);
    EXPECT_EQ(PlayingHitEffects(), c.effects);
    Seconds(1.2f);
    EXPECT_EQ(PlayingHitEffects(), 0) << "the effect goes after its time";
    engine::Destroy(wall);
    Frames(1);
  }
}

// Fired at a wall from in front of a body part: the shot comes back to the part on its second
// contact, which hurts only while contacts are left after it.
TEST_F(ProjectileTest, ABouncingShotVanishesOnTheContactThatUsesUpItsCount) {
  struct Case {
    int bounceCount;
    bool hurts;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.bounceCount);
    engine::GameObject* wall = Block("Wall", {0, 2, 6.5f}, {2, 4, 1}, "Ground");
    Probe* probe = MakeProbe({0, 2, 0}, 0.3f, 1000.0f, false);
    auto* b = Fire<BounceBullet>(ProjectileTemplates::kBounceBullet, {0, 2, 1.5f}, Vector3::Forward(), 25.0f);
    b->bounceCount = c.bounceCount;
    Frames(20);
    EXPECT_EQ(probe->hits.size(), c.hurts ? 1u : 0u);
    EXPECT_EQ(LiveShots(), 0u);
    engine::Destroy(wall);
    engine::Destroy(probe->info->gameObject);
    Frames(1);
  }
}

TEST_F(ProjectileTest, AGrenadeExplodesOnAStickmanAtOnce) {
  Probe* probe = MakeProbe({0, 1, 3});
  auto* g = Fire<Grenade>(ProjectileTemplates::kGrenade, {0, 1, 0}, Vector3::Forward(), 60.0f);
  g->bounceCount = 5;
  Frames(40);
  ASSERT_EQ(probe->hits.size(), 1u);
  EXPECT_GT(probe->hits[0].damage, 40.0f) << "from close by";
  EXPECT_EQ(LiveShots(), 0u);
}

// Dropped on the floor: it bounces while its count lasts and goes off on the contact that ends it.
TEST_F(ProjectileTest, AGrenadeOnTheFloorExplodesOnTheContactThatUsesUpItsBounces) {
  struct Case {
    int bounceCount;
    bool liveAfterFirstLanding;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.bounceCount);
    Probe* probe = MakeProbe({0, 0.5f, 2}, 0.3f, 1000.0f, false);
    auto* g = Fire<Grenade>(ProjectileTemplates::kGrenade, {0, 3, 0}, Vector3::Down(), 60.0f);
    g->body()->useGravity = true;
    g->bounceCount = c.bounceCount;
    engine::Ref<Grenade> grenade(g);
    int frames = 0;
    while (g->transform->Position().y > 0.5f && frames < 120) {
      Frames(1);
      ++frames;
    }
    Frames(3);
    EXPECT_EQ(static_cast<bool>(grenade), c.liveAfterFirstLanding);
    EXPECT_EQ(probe->hits.size(), c.liveAfterFirstLanding ? 0u : 1u);
    Seconds(3.0f);
    ProjectileRegistry::DestroyAll();
    engine::Destroy(probe->info->gameObject);
    Frames(1);
  }
}

TEST_F(ProjectileTest, AGrenadeInAKillZoneVanishesWithoutExploding) {
  Block("Pit", {0, 0.25f, 3}, {2, 0.5f, 2}, "KillOnTouch");
  Probe* probe = MakeProbe({0, 1, 3.5f}, 0.3f, 1000.0f, false);
  auto* g = Fire<Grenade>(ProjectileTemplates::kGrenade, {0, 2, 3}, Vector3::Down(), 60.0f);
  g->body()->useGravity = true;
  Frames(40);
  EXPECT_EQ(LiveShots(), 0u);
  EXPECT_TRUE(probe->hits.empty());
}

TEST_F(ProjectileTest, EveryShotInFlightIsListedUntilItGoesAndCanBeClearedAtOnce) {
  Fire(ProjectileTemplates::kBullet, {0, 2, 0}, Vector3::Forward(), 10.0f);
  Fire(ProjectileTemplates::kBounceBullet, {0, 3, 0}, Vector3::Back(), 10.0f);
  Fire(ProjectileTemplates::kGrenade, {0, 4, 0}, Vector3::Forward(), 10.0f);
  Frames(2);
  EXPECT_EQ(LiveShots(), 3u);
  ProjectileRegistry::DestroyAll();
  EXPECT_EQ(LiveShots(), 0u);
  Frames(1);
  EXPECT_TRUE(scene->FindObjectsOfType<Bullet>().empty());
}

}  // namespace

namespace {

// A weapon with no spread, aimed at a body part of a stickman standing 10 units away, hits it:
// the shot neither slips between the thin limbs nor stops short. Each trial aims at another
// part, drawn at random, of a fresh stickman.
TEST_F(ProjectileTest, AimedShotsWithoutSpreadHitAStickmanTenUnitsAwayAtLeast99TimesIn100) {
  constexpr int kSniper = 5, kTrials = 1000;
  const Vector3 from{0, 1.3f, 0};
  int hits = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    CharacterInformation* target = Target(10.0f, 1);
    Frames(1);
    std::vector<CharacterPart*> parts = target->GetComponentsInChildren<CharacterPart>();
    Vector3 aim = parts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))]->transform->Position();
    Weapon* w = MakeWeapon(kSniper, from);
    ASSERT_EQ(w->record.spread, 0.0f);
    // The barrel turned until the muzzle itself looks at the aim point.
    for (int i = 0; i < 3; ++i) {
      Vector3 dir = (aim - w->muzzleTransform->Position()).Normalized();
      w->transform->SetRotation(engine::Quaternion::FromToRotation(Vector3::Right(), dir));
    }
    w->sinceShoot = 100.0f;
    w->canShoot = true;
    float before = Health(target).currentHealth;
    ASSERT_TRUE(w->Shoot(aim));
    Frames(10);
    hits += Health(target).currentHealth < before;
    engine::Destroy(target->gameObject);
    engine::Destroy(w->gameObject);
    ProjectileRegistry::DestroyAll();
    Frames(1);
  }
  std::printf("aimed shots at 10 units: %d of %d hit\n", hits, kTrials);
  EXPECT_GE(hits, kTrials * 99 / 100);
}

}  // namespace
