/*
 * Sets up a walled arena of armed fighters who are all registered as each other's enemies, for a
 * benchmark to step. The constructor sets the global random, collision and time state first, then
 * builds the ground, and then makes and arms the fighters one by one. Templates are loaded once
 * and shared by later arenas. The destructor empties the scene before it lets go of the physics
 * world.
 */
#include "ArmedArena.h"

#include <algorithm>
#include <string>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "combat/AIController.h"
#include "combat/CharacterFighting.h"
#include "combat/FighterTemplate.h"
#include "combat/Weapon.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "progression/Catalogue.h"

namespace {

constexpr int kFirstLayer = 9;
// Positions in the list WeaponTemplates returns, one for each fighter, so they depend on the order
// of the catalogue. The lookup is not range-checked: 12 needs at least 13 entries.
constexpr int kArmoury[ArmedArena::kFighters] = {3, 2, 12, 0};  // shotgun, uzi, bazooka, pistol

const engine::Template& Stickman() {
  // Parsed on the first call and kept for the life of the program. If loading throws, the static
  // stays unset and the next call tries again.
  static const engine::Template t = FighterTemplate::Make(StickmanRecipe::Parse(
      engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/" + StickmanTemplate::kFileName)));
  return t;
}

const std::vector<const engine::Template*>& WeaponTemplates() {
  static const std::vector<const engine::Template*> w =
      WeaponCatalogue::Register(Catalogue::Load(TUMBRA_CONTENT_DIR), TUMBRA_CONTENT_DIR);
  return w;
}

}  // namespace

ArmedArena::ArmedArena(unsigned seed, float health, int ammo) {
  engine::Log::SetEcho(false);
  engine::Random::InitState(seed);
  engine::Physics::ResetLayerCollision();
  // Each fighter has a layer of its own that does not collide with itself, so the parts of one
  // body do not push against each other.
  for (int l = kFirstLayer; l < kFirstLayer + kFighters; ++l) engine::Physics::SetLayerCollision(l, l, false);
  scene_ = std::make_unique<engine::Scene>();
  world_ = std::make_unique<engine::PhysicsWorld>();
  scene_->AddSystem(world_.get());
  engine::Time::SetFixedDeltaTime(kStep);
  engine::Time::SetTimeScale(1.0f);
  // Called for its effect: the weapons are registered before the first fighter exists.
  WeaponTemplates();
  // The floor is centred half a unit down and one unit thick, which puts its top at y = 0, where
  // the fighters are placed.
  Static({0, -0.5f, 0}, {2, 1, 30});
  Static({0, 5, -12}, {2, 10, 1});
  Static({0, 5, 12}, {2, 10, 1});
  for (int i = 0; i < kFighters; ++i) {
    // Places them 4 apart along z: -6, -2, 2 and 6 for the first four, between the walls at -12
    // and 12.
    engine::GameObject* go = Stickman().Instantiate({0, 0, -6.0f + 4.0f * i}, engine::Quaternion::Identity());
    go->SetLayerRecursively(kFirstLayer + i);
    auto* info = go->GetComponent<CharacterInformation>();
    info->GetComponent<CharacterHealth>()->Respawn(health);
    fighters_.push_back(info);
    Weapon* w = WeaponTemplates()[static_cast<size_t>(kArmoury[i])]
                    ->Instantiate(info->mainRig->Position(), engine::Quaternion::Identity())
                    ->GetComponent<Weapon>();
    w->record.baseAmmo = w->currentAmmo = ammo;
    info->GetComponent<CharacterFighting>()->PickupWeapon(w, true);
    weapons_.push_back(w);
  }
  // A second loop, because the list is complete only once the last fighter is made. Each one gets
  // the whole list, itself included.
  for (CharacterInformation* c : fighters_) c->GetComponent<AIController>()->RegisterEnemies(fighters_);
}

ArmedArena::~ArmedArena() {
  scene_->DestroyAllImmediate();
  scene_->RemoveSystem(world_.get());
  world_.reset();
  scene_.reset();
  // The collision table is global and outlives the arena, so it is put back for whatever runs
  // next.
  engine::Physics::ResetLayerCollision();
}

void ArmedArena::Static(const engine::Vector3& at, const engine::Vector3& size) {
  engine::GameObject* go = scene_->CreateObject("Ground");
  go->tag = "Ground";
  go->transform.SetPosition(at);
  go->AddComponent<engine::BoxCollider>()->size = size;
}

// Sorts its own copy, so the caller's order is kept. With an even count it takes the upper of the
// two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}
