// A long run outside the suite (run it with --gtest_also_run_disabled_tests): 10,000 hits of
// each kind a weapon deals, on stickmen standing in a walled arena, each hit again as soon as it
// stands. Every body stays finite, no joint comes apart by more than 5 % of its limb for longer
// than 0.1 s, no body stays inside the arena's blocks for longer than 0.5 s, and every stickman
// is up again (or dead) within 3 s of a hit. The figures are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ArmouryFixture.h"
#include "character/RagdollPose.h"
#include "combat/BombCrate.h"
#include "combat/Bullet.h"
#include "combat/Grenade.h"
#include "combat/ProjectileRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kStickmen = 8;
constexpr float kSpacing = 7.0f;
constexpr float kUpHead = 1.35f;      // head height of a stickman on its feet, world units
constexpr float kSettle = 0.3f;       // seconds standing before the next hit
constexpr float kUpWithin = 3.0f;     // seconds
constexpr float kApartFor = 0.1f;     // seconds
constexpr float kApartShare = 0.05f;  // of the limb
constexpr float kInsideFor = 0.5f;    // seconds
// A stickman still down this long (already counted as not up) is stood back on its place: one
// lying on another is not on the ground and cannot stand, and the soak hits only standing
// stickmen, so piles would stop it for good.
constexpr float kSetBackAfter = 5.0f;  // seconds
// Shots that miss fly on for ever here, with no arena's walls or kill zone to end them; past this
// distance from the row's middle they are cleared, or thousands of them would pile up.
constexpr float kFieldRadius = 40.0f;
constexpr int kTopLevel = 19;

int HitsPerKind() {
  const char* n = std::getenv("TUMBRA_HIT_SOAK_HITS");
  return n ? std::atoi(n) : 10000;
}

// -1: every kind; else only the kind with this index (so that kinds can run side by side).
int OnlyKind() {
  const char* k = std::getenv("TUMBRA_HIT_SOAK_KIND");
  return k ? std::atoi(k) : -1;
}

struct Figures {
  int hits = 0, accepted = 0, nonFinite = 0, apart = 0, inside = 0, notUp = 0, deaths = 0, setBack = 0;
  float worstApartShare = 0.0f, longestUp = 0.0f;
  std::map<std::string, int> apartByJoint;  // the part whose joint came apart
};

class HitSoakTest : public ArmouryFixture {
 protected:
  struct Watched {
    CharacterInformation* c = nullptr;
    float home = 0.0f;  // z of its place in the row
    float sinceHit = 100.0f, standing = 0.0f, down = 0.0f;
    bool waiting = false;
    std::map<engine::Joint*, float> apartFor;
    std::map<engine::Rigidbody*, float> insideFor;
  };

  void SetUp() override {
    ArmouryFixture::SetUp();
    float half = kSpacing * kStickmen / 2;
    walls = {Block("WallNear", {0, 5, -half - 0.5f}, {2, 10, 1}), Block("WallFar", {0, 5, half + 0.5f}, {2, 10, 1})};
    walls.push_back(scene->FindObjectsOfType<engine::BoxCollider>()[0]->gameObject);  // the floor
    for (int i = 0; i < kStickmen; ++i) {
      Watched w;
      w.home = -half + kSpacing * (i + 0.5f);
      w.c = Target(w.home, i % 4);
      Health(w.c).currentHealth = Health(w.c).maxHealth = 1e9f;
      Health(w.c).OnStickmanHit.Subscribe([this](const HitReport&) { ++figures.accepted; });
      watched.push_back(w);
    }
    Frames(60);
  }

  bool Up(const Watched& w) const { return w.c->headTransform->Position().y > kUpHead; }

  // Point-inside test against the arena's blocks, shrunk by a small skin.
  bool InsideBlocks(const Vector3& p) const {
    for (engine::GameObject* b : walls) {
      auto* box = b->GetComponent<engine::BoxCollider>();
      Vector3 c = b->transform.Position() + box->center, h = box->size * 0.5f - Vector3(0.05f, 0.05f, 0.05f);
      if (std::fabs(p.y - c.y) < h.y && std::fabs(p.z - c.z) < h.z) return true;
    }
    return false;
  }

  static float LimbOf(engine::Joint* j) {
    if (auto* cap = j->GetComponent<engine::CapsuleCollider>()) return cap->height;
    if (auto* sph = j->GetComponent<engine::SphereCollider>()) return 2 * sph->radius;
    return 0.3f;
  }

  void Watch(float dt) {
    for (Watched& w : watched) {
      w.sinceHit += dt;
      for (engine::Rigidbody* body : w.c->GetComponentsInChildren<engine::Rigidbody>()) {
        if (!body->Position().IsFinite() || !body->Velocity().IsFinite()) ++figures.nonFinite;
        float& in = w.insideFor[body];
        in = InsideBlocks(body->Position()) ? in + dt : 0.0f;
        if (in > kInsideFor && in - dt <= kInsideFor) ++figures.inside;
      }
      for (engine::Joint* j : w.c->GetComponentsInChildren<engine::Joint>()) {
        float share = j->AnchorSeparation() / LimbOf(j);
        figures.worstApartShare = std::max(figures.worstApartShare, share);
        float& apart = w.apartFor[j];
        apart = share > kApartShare ? apart + dt : 0.0f;
        if (apart > kApartFor && apart - dt <= kApartFor) {
          ++figures.apart;
          ++figures.apartByJoint[j->gameObject->name];
        }
      }
      if (!w.c->isAlive) continue;
      bool up = Up(w);
      w.standing = up ? w.standing + dt : 0.0f;
      w.down = up ? 0.0f : w.down + dt;
      if (w.waiting && up) {
        figures.longestUp = std::max(figures.longestUp, w.sinceHit);
        w.waiting = false;
      }
      if (w.waiting && w.sinceHit > kUpWithin) {
        ++figures.notUp;
        // A stickman that stays down is most often pinned by another: say how close the nearest is.
        float nearest = 1e9f;
        for (const Watched& o : watched) {
          if (o.c != w.c) nearest = std::min(nearest, (o.c->mainRig->Position() - w.c->mainRig->Position()).Magnitude());
        }
        std::printf("  not up: hit %d, z %.2f (place %.2f), head at %.2f, grounded %d, nearest stickman %.2f away\n",
                    figures.hits, w.c->mainRig->Position().z, w.home, w.c->headTransform->Position().y, w.c->isGrounded,
                    nearest);
        w.waiting = false;
      }
    }
  }

  // Plays until `hits` hits of `hit` were dealt, each on a stickman standing again.
  void Soak(const std::function<void(CharacterInformation*)>& hit, int hits) {
    while (figures.hits < hits) {
      for (Watched& w : watched) {
        if (!w.c->isAlive) {
          ++figures.deaths;
          Health(w.c).Respawn(1e9f);
          Health(w.c).sinceSpawn = Health(w.c).sinceDamage = 100.0f;
        }
        if (w.down > kSetBackAfter) {
          w.c->GetComponent<RagdollPose>()->StandAt({0, 0, w.home});
          w.down = 0.0f;
          ++figures.setBack;
        }
        if (figures.hits < hits && !w.waiting && w.standing > kSettle && w.sinceHit > kSettle) {
          hit(w.c);
          ++figures.hits;
          w.sinceHit = 0.0f;
          w.waiting = true;
        }
      }
      Frames(1);
      Watch(kFrame);
      for (Bullet* b : ProjectileRegistry::Live()) {
        if (b->transform->Position().Magnitude() > kFieldRadius) engine::Destroy(b->gameObject);
      }
    }
    Seconds(kUpWithin);
    Watch(0.0f);
    ProjectileRegistry::DestroyAll();
  }

  // The side a blow comes from: the one away from the stickman's place in the row, so that blows
  // drive it back there rather than letting it drift, hit after hit, onto its neighbours or a wall
  // (a stickman lying on another is not on the ground and cannot get up); either side, at random,
  // while it stands on its place.
  float BlowSide(CharacterInformation* c) {
    float off = 0.0f;
    for (const Watched& w : watched) {
      if (w.c == c) off = c->mainRig->Position().z - w.home;
    }
    float side = engine::Random::Range(0, 2) ? 1.0f : -1.0f;
    return std::fabs(off) < 0.25f ? side : (off > 0.0f ? 1.0f : -1.0f);
  }

  Vector3 RandomPart(CharacterInformation* c) {
    std::vector<CharacterPart*> parts = c->GetComponentsInChildren<CharacterPart>();
    return parts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))]->transform->Position();
  }
  // A shot from `distance` to one side, at a random part.
  void Shoot(const char* templ, CharacterInformation* c, float damage, float distance) {
    Vector3 aim = RandomPart(c);
    float side = BlowSide(c);
    Vector3 from = aim + Vector3(0, engine::Random::Range(-0.5f, 0.5f), side * distance);
    Fire(templ, from, (aim - from).Normalized(), damage);
  }
  void WeaponShot(int id, CharacterInformation* c, float distance) {
    Vector3 aim = RandomPart(c);
    float side = BlowSide(c);
    Weapon* w = MakeWeapon(id, aim + Vector3(0, 0, side * distance), -side);
    w->SetLevel(kTopLevel);
    w->sinceShoot = 100.0f;
    w->canShoot = true;
    w->Shoot(aim);
    // Gone as soon as it has fired: a gun held still in the air would be caught by a stickman
    // flying past, which would then hang by its hand from a fixed point.
    engine::Destroy(w->gameObject);
  }

  std::vector<engine::GameObject*> walls;
  std::vector<Watched> watched;
  Figures figures;
};

TEST_F(HitSoakTest, DISABLED_TenThousandHitsOfEachKind) {
  const float top = std::pow(weapons[0]->Peek<Weapon>()->shared.damageGrowth, static_cast<float>(kTopLevel));
  struct Kind {
    const char* name;
    std::function<void(CharacterInformation*)> hit;
  };
  const Kind kinds[] = {
      {"bullet (Golden Gun, level 19)", [&](CharacterInformation* c) { WeaponShot(15, c, 3.0f); }},
      {"shotgun fan (level 19)", [&](CharacterInformation* c) { WeaponShot(3, c, 2.0f); }},
      {"bouncing shot", [&](CharacterInformation* c) { Shoot(ProjectileTemplates::kBounceBullet, c, 30.0f * top, 2.5f); }},
      {"grenade (Bazooka, level 19)",
       [&](CharacterInformation* c) {
         auto* g = Fire<Grenade>(ProjectileTemplates::kGrenade, c->mainRig->Position() + Vector3(0, 2.5f, 0.3f),
                                 Vector3::Down(), 90.0f * top);
         g->body()->useGravity = true;
       }},
      {"crate blast",
       [&](CharacterInformation* c) {
         float side = BlowSide(c);
         auto* crate = Named(ProjectileTemplates::kCrate)
                           .Instantiate(c->mainRig->Position() + Vector3(0, 0.5f, side * 1.5f), engine::Quaternion::Identity())
                           ->GetComponent<BombCrate>();
         crate->Start();
         crate->Blow(nullptr);
       }},
  };
  int index = -1;
  for (const Kind& k : kinds) {
    if (++index != OnlyKind() && OnlyKind() >= 0) continue;
    SCOPED_TRACE(k.name);
    figures = {};
    Soak(k.hit, HitsPerKind());
    std::printf("%-32s hits %d (accepted %d), non-finite %d, joints apart >0.1 s %d (worst %.1f %% of a limb), "
                "inside blocks >0.5 s %d, not up within 3 s %d (slowest %.2f s, stood back %d), deaths %d\n",
                k.name, figures.hits, figures.accepted, figures.nonFinite, figures.apart,
                100.0f * figures.worstApartShare, figures.inside, figures.notUp, figures.longestUp, figures.setBack,
                figures.deaths);
    for (const auto& [name, n] : figures.apartByJoint) std::printf("  %s apart %d\n", name.c_str(), n);
    EXPECT_EQ(figures.nonFinite, 0);
    EXPECT_EQ(figures.apart, 0);
    EXPECT_EQ(figures.inside, 0);
    EXPECT_EQ(figures.notUp, 0);
  }
}

}  // namespace
