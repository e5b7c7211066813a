#pragma once

#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "combat/Bullet.h"
#include "combat/ProjectileRegistry.h"
#include "combat/ProjectileTemplates.h"
#include "combat/Weapon.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "progression/Catalogue.h"
#include "support/StickmanFixture.h"

// The stickman scene with the game's weapon, projectile and crate templates, and probes: lone
// body parts that record every hit their health lets through.
class ArmouryFixture : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    engine::TemplateLibrary::Clear();
    weapons = WeaponCatalogue::Register(Catalogue::Load(TUMBRA_CONTENT_DIR), TUMBRA_CONTENT_DIR);
  }
  void TearDown() override {
    StickmanFixture::TearDown();
    engine::TemplateLibrary::Clear();
  }

  static const engine::Template& Named(const char* name) { return *engine::TemplateLibrary::Find(name); }

  // Weapon `id` at `at`, its barrel along +z or -z; hanging still unless `dynamic`.
  Weapon* MakeWeapon(int id, const engine::Vector3& at, float towardsZ = 1.0f, bool dynamic = false) {
    // The barrel is the weapon's right axis; a quarter turn about y lays it along -z.
    auto rotation = engine::Quaternion::AngleAxis(towardsZ > 0 ? -90.0f : 90.0f, engine::Vector3::Up());
    engine::GameObject* go = weapons[static_cast<size_t>(id)]->Instantiate(at, rotation);
    auto* w = go->GetComponent<Weapon>();
    w->body()->useGravity = dynamic;
    w->body()->isKinematic = !dynamic;
    return w;
  }

  // A shot as a weapon makes it: at `from`, flying along `direction`.
  template <class T = Bullet>
  T* Fire(const char* templ, const engine::Vector3& from, const engine::Vector3& direction, float damage,
          CharacterInformation* shooter = nullptr) {
    engine::GameObject* go = Named(templ).Instantiate(from, engine::Quaternion::LookRotation(direction));
    auto* b = go->GetComponent<T>();
    b->SetBullet(damage, shooter);
    return b;
  }

  struct Probe {
    CharacterInformation* info = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<HitReport> hits;
  };

  // A body part of its own, with a health that lets every hit of 1 or more through.
  Probe* MakeProbe(const engine::Vector3& at, float radius = 0.3f, float mass = 1000.0f, bool dynamic = true) {
    engine::GameObject* go = scene->CreateObject("Probe");
    go->transform.SetPosition(at);
    auto* info = go->AddComponent<CharacterInformation>();
    info->isAlive = true;
    auto* health = go->AddComponent<CharacterHealth>();
    health->info = info;
    health->currentHealth = health->maxHealth = 1e6f;
    health->tuning.minDamage = 1.0f;
    health->tuning.hitCooldown = -1.0f;
    health->headshotMultiplier = 1.0f;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    body->isKinematic = !dynamic;
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    go->AddComponent<CharacterPart>();
    probes.push_back(std::make_unique<Probe>());
    Probe* p = probes.back().get();
    p->info = info;
    p->body = body;
    health->OnStickmanHit.Subscribe([p](const HitReport& r) { p->hits.push_back(r); });
    return p;
  }

  // A standing stickman that takes a hit at once, without its spawn protection or hit cooldown.
  CharacterInformation* Target(float z, int slot) {
    CharacterInformation* c = Spawn(z, slot);
    Health(c).sinceSpawn = 100.0f;
    Health(c).sinceDamage = 100.0f;
    return c;
  }

  static size_t LiveShots() { return ProjectileRegistry::Live().size(); }
  // The impulse a bullet's hit gives the body part.
  static float KnockBack() { return Named(ProjectileTemplates::kBullet).Peek<Bullet>()->knockBack; }

  std::vector<const engine::Template*> weapons;
  std::vector<std::unique_ptr<Probe>> probes;
};
