#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "RawMatch.h"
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
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "progression/Catalogue.h"

// The whole game's fixed step in a fight: four of the game's stickmen, each given a catalogue
// weapon, fighting one another with their computer brains and their own triggers, on a floor
// between two walls; one frame per step, so a frame is one step with all the game's per-step and
// per-frame work (brains, balance, weapons and their shots, physics, contacts). The fight is
// seeded and nobody dies, so every run times the same fight. The scene of physics/match_step_raw
// (the same stickmen in bare Bullet) is stepped alongside, step for step, so vs_raw tells how far
// the game's step is from Bullet's own under the same load; shots says the weapons were used.

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmup = 300;
constexpr int kSteps = 3000;
constexpr int kFighters = 4;
constexpr int kFirstLayer = 9;
constexpr int kArmoury[kFighters] = {3, 2, 12, 0};  // shotgun, uzi, bazooka, pistol
constexpr int kAmmo = 1000000;

const engine::Template& Stickman() {
  static const engine::Template t = FighterTemplate::Make(StickmanRecipe::Parse(
      engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/" + StickmanTemplate::kFileName)));
  return t;
}

const std::vector<const engine::Template*>& Weapons() {
  static const std::vector<const engine::Template*> w =
      WeaponCatalogue::Register(Catalogue::Load(TUMBRA_CONTENT_DIR).weapons, TUMBRA_CONTENT_DIR);
  return w;
}

class ArmedFight {
 public:
  ArmedFight() {
    engine::Log::SetEcho(false);
    engine::Random::InitState(11);
    engine::Physics::ResetLayerCollision();
    for (int l = kFirstLayer; l < kFirstLayer + kFighters; ++l) engine::Physics::SetLayerCollision(l, l, false);
    scene_ = std::make_unique<engine::Scene>();
    world_ = std::make_unique<engine::PhysicsWorld>();
    scene_->AddSystem(world_.get());
    engine::Time::SetFixedDeltaTime(kStep);
    engine::Time::SetTimeScale(1.0f);
    Weapons();
    Static({0, -0.5f, 0}, {2, 1, 30});
    Static({0, 5, -12}, {2, 10, 1});
    Static({0, 5, 12}, {2, 10, 1});
    std::vector<CharacterInformation*> all;
    for (int i = 0; i < kFighters; ++i) {
      engine::GameObject* go = Stickman().Instantiate({0, 0, -6.0f + 4.0f * i}, engine::Quaternion::Identity());
      go->SetLayerRecursively(kFirstLayer + i);
      auto* info = go->GetComponent<CharacterInformation>();
      info->GetComponent<CharacterHealth>()->Respawn(1e9f);
      all.push_back(info);
      Weapon* w = Weapons()[static_cast<size_t>(kArmoury[i])]->Instantiate(info->mainRig->Position(),
                                                                           engine::Quaternion::Identity())
                      ->GetComponent<Weapon>();
      w->baseAmmo = w->currentAmmo = kAmmo;
      info->GetComponent<CharacterFighting>()->PickupWeapon(w, true);
      weapons_.push_back(w);
    }
    for (CharacterInformation* c : all) c->GetComponent<AIController>()->RegisterEnemies(all);
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  ~ArmedFight() {
    scene_->DestroyAllImmediate();
    scene_->RemoveSystem(world_.get());
    world_.reset();
    scene_.reset();
    engine::Physics::ResetLayerCollision();
  }

  void Step() { scene_->Frame(kStep); }
  engine::PhysicsWorld& World() { return *world_; }
  // Rounds fired so far by the weapons still held.
  int Shots() const {
    int shots = 0;
    for (const auto& w : weapons_) {
      if (w) shots += kAmmo - w->currentAmmo;
    }
    return shots;
  }

 private:
  void Static(const Vector3& at, const Vector3& size) {
    engine::GameObject* go = scene_->CreateObject("Ground");
    go->tag = "Ground";
    go->transform.SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
  }

  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::PhysicsWorld> world_;
  std::vector<engine::Ref<Weapon>> weapons_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void FightStep(benchmark::State& state) {
  ArmedFight fight;
  RawMatch raw;
  std::vector<double> rawSamples;
  rawSamples.reserve(kSteps);
  int shotsBefore = fight.Shots();
  double physics = 0.0;
  {
    BenchStats stats(state);
    for (auto _ : state) {
      rawSamples.push_back(raw.StepMicroseconds());
      stats.Time([&] { fight.Step(); });
      const auto& t = fight.World().LastStepTimings();
      physics += t.sync + t.simulate + t.finish + t.contacts;
    }
  }
  state.counters["raw_median_us"] = Median(rawSamples);
  state.counters["vs_raw"] = state.counters["median_us"] / Median(rawSamples);
  state.counters["physics_share"] = physics / (state.counters["median_us"] * 1e-6 * kSteps);
  state.counters["shots"] = fight.Shots() - shotsBefore;
}

}  // namespace

BENCHMARK(FightStep)->Name("game/fight_step")->UseManualTime()->Iterations(kSteps);
