#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "combat/Laser.h"
#include "combat/LaserTurret.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "combat/TurnInPlane.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "support/StickmanFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The stickman scene (floor top at y = 0) with hazards built as an arena builds them, and lone
// body parts that record every hit their health lets through.
class HazardTest : public StickmanFixture {
 protected:
  struct Part {
    CharacterHealth* health = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<float> hits;  // damage of every accepted hit
    int deaths = 0;
  };

  // A health of its own (or `shared`'s) with the intake's smallest-hit gate of 1 and no cooldown,
  // so every offer of 1 or more shows as a hit.
  Part* MakePart(const Vector3& at, bool gravity, float radius = 0.25f, Part* shared = nullptr, bool head = false) {
    GameObject* holder = shared ? shared->health->gameObject : nullptr;
    if (!holder) {
      holder = scene->CreateObject("Body");
      auto* info = holder->AddComponent<CharacterInformation>();
      info->isAlive = true;
      auto* health = holder->AddComponent<CharacterHealth>();
      health->info = info;
      health->currentHealth = health->maxHealth = 1e6f;
      health->tuning.minDamage = 1.0f;
      health->tuning.hitCooldown = -1.0f;
      health->headshotMultiplier = 1.0f;
      health->sinceSpawn = 100.0f;
    }
    GameObject* go = scene->CreateObject("Part", &holder->transform);
    go->transform.SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = 1.0f;
    body->useGravity = gravity;
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    go->AddComponent<CharacterPart>()->isHead = head;
    parts.push_back(std::make_unique<Part>());
    Part* p = parts.back().get();
    p->health = holder->GetComponent<CharacterHealth>();
    p->body = body;
    Part* recorder = shared ? shared : p;
    if (!shared) {
      p->health->OnStickmanHit.Subscribe([recorder](const HitReport& r) { recorder->hits.push_back(r.damage); });
      p->health->OnStickmanDie.Subscribe([recorder](CharacterInformation*, CharacterInformation*) { recorder->deaths++; });
    }
    return p;
  }

  static engine::LineRenderer* BeamLine(engine::Scene& s) {
    return s.CreateObject("Beam")->AddComponent<engine::LineRenderer>();
  }

  // A turret at `at` whose muzzle points `angle` degrees from screen-right, anticlockwise.
  LaserTurret* MakeTurret(const Vector3& at, float angle, float maxDistance) {
    GameObject* go = scene->CreateObject("Turret");
    go->transform.SetPosition(at);
    go->transform.SetRotation(Quaternion::AngleAxis(angle, Vector3::Right()));
    auto* t = go->AddComponent<LaserTurret>();
    GameObject* muzzle = scene->CreateObject("Emitter", &go->transform);
    muzzle->transform.SetLocalPosition({0, 0, -0.5f});
    t->startRaycastPoint = &muzzle->transform;
    t->endLaser = &scene->CreateObject("End")->transform;
    t->laserbeam = BeamLine(*scene);
    t->maxLaserDistance = maxDistance;
    t->damage = 3.0f;
    t->missReach = 50.0f;
    return t;
  }

  // A fixed beam whose emitter's right axis lies along screen-right (world -z).
  Laser* MakeLaser(const Vector3& at, float maxDistance) {
    GameObject* go = scene->CreateObject("Laser");
    auto* l = go->AddComponent<Laser>();
    GameObject* emitter = scene->CreateObject("Emitter", &go->transform);
    emitter->transform.SetPosition(at);
    emitter->transform.SetRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()));
    l->startRaycastPoint = &emitter->transform;
    l->endLaser = &scene->CreateObject("End", &emitter->transform)->transform;
    l->laserbeam = BeamLine(*scene);
    l->maxLaserDistance = maxDistance;
    return l;
  }

  TouchMeAndTakeDamage* MakeSurface(const Vector3& centre, const Vector3& size, float damage) {
    auto* s = Block("Hot", centre, size)->AddComponent<TouchMeAndTakeDamage>();
    s->damage = damage;
    s->stayPerSecond = 2.0f;
    return s;
  }

  // A standing stickman that takes a hit at once, without its spawn protection.
  CharacterInformation* Ready(float z, int slot, float health = 100.0f) {
    CharacterInformation* c = Spawn(z, slot, health);
    Health(c).sinceSpawn = 100.0f;
    Health(c).sinceDamage = 100.0f;
    return c;
  }

  std::vector<std::unique_ptr<Part>> parts;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(HazardTest, BeamsEndAtTheFirstSceneryOrTheirOwnReach) {
  Block("Wall", {0, 5, -6}, {2, 10, 1});  // its face towards the hazards is at z = -5.5
  struct Row {
    const char* what;
    bool turret;
    float y, maxDistance;
    Vector3 end;
  };
  const Row rows[] = {
      {"laser cut short by the wall", false, 3.0f, 20.0f, {0, 3, -5.5f}},
      {"turret cut short by the wall", true, 3.0f, 20.0f, {0, 3, -5.5f}},
      // Above the wall: a laser stops at its own reach, a turret 50 from its centre whatever its reach.
      {"laser with nothing in reach", false, 12.0f, 4.0f, {0, 12, -4.0f}},
      {"turret with nothing in reach", true, 12.0f, 4.0f, {0, 12, -50.0f}},
      {"laser whose reach falls short of the wall", false, 3.0f, 2.0f, {0, 3, -2.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::Transform* end = nullptr;
    engine::LineRenderer* line = nullptr;
    Vector3 emitter;
    if (row.turret) {
      LaserTurret* t = MakeTurret({0, row.y, 0}, 0.0f, row.maxDistance);
      end = t->endLaser, line = t->laserbeam, emitter = t->startRaycastPoint->Position();
    } else {
      Laser* l = MakeLaser({0, row.y, 0}, row.maxDistance);
      end = l->endLaser, line = l->laserbeam, emitter = l->startRaycastPoint->Position();
    }
    Frames(2);
    ExpectNear(end->Position(), row.end);
    ASSERT_EQ(line->PositionCount(), 2);
    ExpectNear(line->positions[0], emitter);
    ExpectNear(line->positions[1], row.end);
    scene->DestroyAllImmediate();
    Block("Wall", {0, 5, -6}, {2, 10, 1});
  }
}

TEST_F(HazardTest, TurningTurretSweepsItsBeamAcrossTheFloorAndBack) {
  // An arena's floor: the ray query is exact on boxes of an arena's size, not on the fixture's
  // 200 units long one.
  scene->DestroyAllImmediate();
  Block("Floor", {0, -0.5f, 0}, {2, 1, 22});
  LaserTurret* t = MakeTurret({0, 5, 0}, -90.0f, 30.0f);
  auto* turn = t->gameObject->AddComponent<TurnInPlane>();
  turn->speed = 90.0f;
  turn->from = -135.0f;
  turn->to = -45.0f;
  turn->SetAngle(-90.0f);
  Frames(1);
  ExpectNear(t->endLaser->Position(), {0, 0, 0}, 0.05f);  // straight down at the start
  float least = 1e9f, most = -1e9f;
  std::vector<float> ends;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    Vector3 e = t->endLaser->Position();
    EXPECT_NEAR(e.y, 0.0f, 1e-3f) << "frame " << i;  // the beam always lands on the floor
    least = std::min(least, e.z);
    most = std::max(most, e.z);
    ends.push_back(e.z);
  }
  // 45 degrees either side of straight down from 5 up: the floor from z = -5 to 5, reached at both
  // ends and never passed.
  EXPECT_LT(least, -4.8f);
  EXPECT_GT(most, 4.8f);
  EXPECT_GE(least, -5.05f);
  EXPECT_LE(most, 5.05f);
  // Anticlockwise first: from straight down towards screen-right, which is world -z.
  EXPECT_LT(ends[10], ends[0]);
}

TEST_F(HazardTest, TurretBurnIsBoundByTheHitCooldownAndGivesNoKnockBack) {
  // A lone part with no cooldown of its own takes the burn every frame, and is not pushed.
  Part* probe = MakePart({0, 2, -3}, false);
  MakeTurret({0, 2, 0}, 0.0f, 10.0f);
  Frames(30);
  EXPECT_EQ(probe->hits.size(), 30u);
  for (float h : probe->hits) EXPECT_FLOAT_EQ(h, 3.0f);
  EXPECT_LT(probe->body->Velocity().Magnitude(), 1e-3f);
  ExpectNear(probe->body->transform->Position(), {0, 2, -3});
  scene->DestroyAllImmediate();

  // A stickman's own intake takes one ordinary hit per 0.1 s: seven frames apart at 60 frames per
  // second, so about 26 a second instead of 180.
  Block("Floor", {0, -0.5f, 0}, {2, 1, 200});
  CharacterInformation* victim = Ready(-3.0f, 1, 1000.0f);
  MakeTurret({0, 1.2f, 0}, 0.0f, 10.0f);
  const float before = Health(victim).currentHealth;
  Frames(60);
  const float lost = before - Health(victim).currentHealth;
  EXPECT_GE(lost, 3.0f * 7) << "the beam kept burning";
  EXPECT_LE(lost, 3.0f * 9 * 1.8f) << "faster than the cooldown allows";
}

TEST_F(HazardTest, NearestPartShieldsWhatIsBehindIt) {
  Part* arm = MakePart({0, 2, -2}, false, 0.2f);
  Part* head = MakePart({0, 2, -3}, false, 0.3f, nullptr, true);
  MakeTurret({0, 2, 0}, 0.0f, 10.0f);
  Frames(20);
  EXPECT_EQ(arm->hits.size(), 20u);
  EXPECT_TRUE(head->hits.empty());
}

TEST_F(HazardTest, SurfaceHurtsOnContactAndKeepsHurtingOnlyFromThirtyUp) {
  struct Row {
    float damage;
    size_t leastHits, mostHits;  // over one second of resting on it
  };
  // Resting costs damage x 2 per second, a step's share 1/60 of that: 0.33 for 10, which the
  // intake ignores; exactly 1 for 30, which it takes every step.
  const Row rows[] = {{10.0f, 1, 1}, {29.0f, 1, 1}, {30.0f, 50, 61}, {90.0f, 50, 61}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.damage);
    MakeSurface({0, -0.5f, 0}, {2, 1, 4}, row.damage);
    Part* p = MakePart({0, 0.26f, 0}, true);
    Frames(60);
    ASSERT_FALSE(p->hits.empty());
    EXPECT_FLOAT_EQ(p->hits.front(), row.damage);
    EXPECT_GE(p->hits.size(), row.leastHits);
    EXPECT_LE(p->hits.size(), row.mostHits);
    for (size_t i = 1; i < p->hits.size(); ++i) EXPECT_NEAR(p->hits[i], row.damage / 30.0f, 1e-4f);
    scene->DestroyAllImmediate();
  }
}

TEST_F(HazardTest, TwoPartsTouchingTheSurfaceAtOnceAreEachHurtOnce) {
  MakeSurface({0, -0.5f, 0}, {2, 1, 4}, 10.0f);
  Part* foot = MakePart({0, 0.26f, 0.5f}, true);
  MakePart({0, 0.26f, -0.5f}, true, 0.25f, foot);
  Frames(60);
  EXPECT_EQ(foot->hits, (std::vector<float>{10.0f, 10.0f}));
}

TEST_F(HazardTest, ImmortalAndDeadStickmenAreNotHurtByHazards) {
  enum class Hazard { Turret, Surface };
  enum class State { Immortal, Dead };
  for (Hazard hazard : {Hazard::Turret, Hazard::Surface}) {
    for (State state : {State::Immortal, State::Dead}) {
      SCOPED_TRACE(testing::Message() << (hazard == Hazard::Turret ? "turret " : "surface ")
                                      << (state == State::Immortal ? "immortal" : "dead"));
      Block("Floor", {0, -0.5f, 0}, {2, 1, 200});
      CharacterInformation* c = Ready(-3.0f, 1);
      int deaths = 0;
      Health(c).OnStickmanDie.Subscribe([&deaths](CharacterInformation*, CharacterInformation*) { deaths++; });
      if (state == State::Immortal) c->Immortal(10.0f);
      if (state == State::Dead) Health(c).TakeDamage(1000.0f, nullptr, false);
      const float before = Health(c).currentHealth;
      if (hazard == Hazard::Turret) MakeTurret({0, 1.2f, 0}, 0.0f, 10.0f);
      // A surface hurting every step, the stickman lying on it.
      if (hazard == Hazard::Surface) MakeSurface({0, 0.05f, -3}, {2, 0.1f, 3}, 600.0f);
      Frames(60);
      EXPECT_EQ(Health(c).currentHealth, before);
      EXPECT_EQ(deaths, state == State::Dead ? 1 : 0);
      scene->DestroyAllImmediate();
    }
  }
}

TEST_F(HazardTest, HazardDeathCreditsTheLastRecentAttackerOrNobody) {
  for (bool struckBefore : {true, false}) {
    SCOPED_TRACE(struckBefore ? "struck by an enemy first" : "never struck");
    Block("Floor", {0, -0.5f, 0}, {2, 1, 200});
    CharacterInformation* enemy = Ready(6.0f, 2);
    CharacterInformation* victim = Ready(-3.0f, 1, 5.0f);
    CharacterInformation* credited = victim;
    int deaths = 0;
    Health(victim).OnStickmanDie.Subscribe([&](CharacterInformation*, CharacterInformation* who) {
      credited = who;
      deaths++;
    });
    if (struckBefore) {
      Health(victim).TakeDamage(1.0f, enemy, false);
      Health(victim).sinceDamage = 100.0f;
    }
    MakeTurret({0, 1.2f, 0}, 0.0f, 10.0f);
    Frames(30);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(victim->isAlive);
    EXPECT_EQ(credited, struckBefore ? enemy : nullptr);
    EXPECT_EQ(enemy->kills, struckBefore ? 1 : 0);
    EXPECT_EQ(Health(victim).lastDamageKind, DamageKind::Hazard);  // the soak counts this death as a hazard's
    scene->DestroyAllImmediate();
  }
}

}  // namespace
