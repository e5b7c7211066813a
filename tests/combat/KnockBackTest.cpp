// The strongest blows the weapons deal, on a stickman standing on the floor: each throws the
// whole stickman, a shot with all of its momentum, and none pulls a joint open while the body
// flies. A shot's knock-back given to the struck limb alone sends a forearm off at over 100 m/s,
// far faster than the joints can pull it back within a step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ArmouryFixture.h"
#include "combat/BombCrate.h"
#include "combat/Grenade.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kTopLevel = 19;
constexpr float kWatch = 0.3f;       // seconds of flight watched, before the body comes down
// Of the limb: a joint gives by a few hundredths while the body flies; a limb shot off on its own
// leaves its joint by half its length.
constexpr float kMostGap = 0.1f;

class KnockBackTest : public ArmouryFixture {
 protected:
  // A fresh stickman standing well away from the last one.
  void Stand() {
    stickman = Target(40.0f * static_cast<float>(++stood), 0);
    Health(stickman).currentHealth = Health(stickman).maxHealth = 1e9f;
    Frames(60);
  }

  CharacterPart* Part(const std::string& name) const {
    for (CharacterPart* p : stickman->GetComponentsInChildren<CharacterPart>())
      if (p->gameObject->name == name) return p;
    return nullptr;
  }

  float Mass() const {
    float sum = 0.0f;
    for (auto* b : stickman->GetComponentsInChildren<engine::Rigidbody>()) sum += b->mass;
    return sum;
  }

  Vector3 Momentum() const {
    Vector3 sum;
    for (auto* b : stickman->GetComponentsInChildren<engine::Rigidbody>()) sum += b->Velocity() * b->mass;
    return sum;
  }

  static float Limb(engine::Joint* j) {
    if (auto* cap = j->GetComponent<engine::CapsuleCollider>()) return cap->height;
    return 2.0f * j->GetComponent<engine::SphereCollider>()->radius;
  }

  // The widest gap of any joint over the watch, as a share of its limb, and which joint it was.
  float WidestGap(std::string& where) {
    float widest = 0.0f;
    for (int f = 0; f < static_cast<int>(kWatch / kFrame); ++f) {
      Frames(1);
      for (engine::Joint* j : stickman->GetComponentsInChildren<engine::Joint>()) {
        float share = j->AnchorSeparation() / Limb(j);
        if (share > widest) {
          widest = share;
          where = j->gameObject->name;
        }
      }
    }
    return widest;
  }

  CharacterInformation* stickman = nullptr;
  int stood = 0;
};

TEST_F(KnockBackTest, AShotThrowsTheWholeStickmanAndKeepsItWhole) {
  for (const char* name : {"LowerArmR", "LowerLegL", "Head", "Torso"}) {
    SCOPED_TRACE(name);
    Stand();
    CharacterPart* part = Part(name);
    ASSERT_NE(part, nullptr);
    Vector3 before = Momentum(), start = stickman->mainRig->Position();
    part->TakeDamage(10.0f, nullptr, Vector3::Forward() * KnockBack(), DamageKind::Bullet);
    Frames(1);
    EXPECT_GT((Momentum() - before).z, 0.8f * KnockBack()) << "the body carries the blow";
    std::string where;
    EXPECT_LT(WidestGap(where), kMostGap) << where;
    EXPECT_GT(stickman->mainRig->Position().z - start.z, 0.5f * kWatch * KnockBack() / Mass())
        << "thrown, not just a limb";
  }
}

TEST_F(KnockBackTest, TheLargestWeaponsBlowsKeepTheStickmanWhole) {
  const float top = std::pow(weapons[0]->Peek<Weapon>()->shared.damageGrowth, static_cast<float>(kTopLevel));
  struct Case {
    const char* name;
    std::function<void(CharacterInformation*)> blow;
  };
  const Case cases[] = {
      {"Golden Gun at the forearm",
       [&](CharacterInformation* c) {
         Vector3 aim = Part("LowerArmR")->transform->Position();
         Weapon* w = MakeWeapon(15, aim + Vector3(0, 0, -3), 1.0f);
         w->SetLevel(kTopLevel);
         w->canShoot = true;
         w->sinceShoot = 100.0f;
         ASSERT_TRUE(w->Shoot(aim));
         (void)c;
       }},
      {"shotgun fan at the legs",
       [&](CharacterInformation* c) {
         Vector3 aim = Part("UpperLegL")->transform->Position();
         Weapon* w = MakeWeapon(3, aim + Vector3(0, 0, -2), 1.0f);
         w->SetLevel(kTopLevel);
         w->canShoot = true;
         w->sinceShoot = 100.0f;
         ASSERT_TRUE(w->Shoot(aim));
         (void)c;
       }},
      {"Bazooka grenade on the head",
       [&](CharacterInformation* c) {
         auto* g = Fire<Grenade>(ProjectileTemplates::kGrenade, c->headTransform->Position() + Vector3(0, 0.6f, 0.1f),
                                 Vector3::Down(), 90.0f * top);
         g->body()->useGravity = true;
       }},
      {"crate blowing beside the knees",
       [&](CharacterInformation* c) {
         auto* crate = Named(ProjectileTemplates::kCrate)
                           .Instantiate(c->mainRig->Position() + Vector3(0, -0.6f, -1.0f), engine::Quaternion::Identity())
                           ->GetComponent<BombCrate>();
         crate->Start();
         crate->Blow(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stand();
    Vector3 start = stickman->mainRig->Position();
    c.blow(stickman);
    std::string where;
    EXPECT_LT(WidestGap(where), kMostGap) << where;
    EXPECT_GT(Vector3::Distance(stickman->mainRig->Position(), start), 0.3f) << "thrown by the blow";
  }
}

}  // namespace
