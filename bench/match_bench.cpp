#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "combat/AIController.h"
#include "combat/BombCrate.h"
#include "combat/Bullet.h"
#include "combat/CharacterFighting.h"
#include "combat/FighterTemplate.h"
#include "combat/ProjectileRegistry.h"
#include "combat/ProjectileTemplates.h"
#include "combat/Weapon.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "progression/Catalogue.h"

// One frame of a fight next to one physics step of the same bodies: four of the game's stickmen,
// each holding a catalogue weapon and pulling its trigger every frame, with their computer brains
// on; 20 bullets in flight at all times (topped up as they end on walls and stickmen); and every
// 1.5 s a row of three crates, the first of which is shot so that the row goes off as a chain.
// match/step times whole frames (the game's per-step and per-frame work, the sweeps of the
// bullets, the blasts and the physics step); the same scene is then built again and only its
// physics is stepped, and vs_physics is the ratio of the two medians. On a loaded machine the two
// runs meet different loads, so vs_step_in_frame also compares each frame with its own physics
// step (the world's own timings, contact callbacks included).

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmup = 120;
constexpr int kSteps = 1800;
constexpr int kFighters = 4;
constexpr int kFirstLayer = 9;
constexpr size_t kBullets = 20;
constexpr int kCrateEvery = 90;  // steps
constexpr int kArmoury[kFighters] = {3, 2, 12, 0};  // shotgun, uzi, bazooka, pistol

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

class FightScene {
 public:
  explicit FightScene(bool logic) : logic_(logic) {
    engine::Log::SetEcho(false);
    engine::Random::InitState(7);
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
      info->GetComponent<CharacterHealth>()->Respawn(1e6f);
      all.push_back(info);
      Weapon* w = Weapons()[static_cast<size_t>(kArmoury[i])]->Instantiate(info->mainRig->Position(),
                                                                           engine::Quaternion::Identity())
                      ->GetComponent<Weapon>();
      w->baseAmmo = w->currentAmmo = 1000000;
      info->GetComponent<CharacterFighting>()->PickupWeapon(w, true);
      fighters_.push_back(info);
      weapons_.push_back(w);
    }
    for (CharacterInformation* c : all) c->GetComponent<AIController>()->RegisterEnemies(all);
    if (!logic_) {
      for (size_t b = 0; b < kBullets; ++b) StillBullet(b);
      for (int k = 0; k < 3; ++k) Crate(k);
    }
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  ~FightScene() {
    scene_->DestroyAllImmediate();
    scene_->RemoveSystem(world_.get());
    world_.reset();
    scene_.reset();
    engine::Physics::ResetLayerCollision();
  }

  void Prepare() {
    if (!logic_) return;
    for (Weapon* w : weapons_) w->Shoot(Vector3::Zero());
    for (size_t live = ProjectileRegistry::Live().size(); live < kBullets; ++live) FlyingBullet(live);
    if (step_ % kCrateEvery == 0) {
      for (int k = 0; k < 3; ++k) Crate(k);
    } else if (step_ % kCrateEvery == 2) {
      engine::GameObject* go = Named(ProjectileTemplates::kBullet).Instantiate({0, 3.45f, -11}, engine::Quaternion::Identity());
      go->GetComponent<Bullet>()->SetBullet(10.0f, fighters_[0]);
    }
  }
  void Step() {
    Prepare();
    Run();
  }
  engine::PhysicsWorld& World() { return *world_; }
  void Run() {
    if (logic_) {
      scene_->Frame(kStep);
    } else {
      world_->FixedStep(kStep);
    }
    ++step_;
  }

 private:
  static const engine::Template& Named(const char* name) { return *engine::TemplateLibrary::Find(name); }
  void Static(const Vector3& at, const Vector3& size) {
    engine::GameObject* go = scene_->CreateObject("Ground");
    go->tag = "Ground";
    go->transform.SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
  }
  // Half at the stickmen's height, half above them; each way across the arena in turn.
  void FlyingBullet(size_t i) {
    float y = i % 2 ? 1.2f : 4.0f + 0.1f * static_cast<float>(i);
    float dir = i % 4 < 2 ? 1.0f : -1.0f;
    engine::GameObject* go = Named(ProjectileTemplates::kBullet)
                                 .Instantiate({0, y, -10.5f * dir}, engine::Quaternion::LookRotation({0, 0, dir}));
    go->GetComponent<Bullet>()->SetBullet(10.0f, nullptr);
  }
  // The physics-only side's bullets: the same bodies, moving as the flying ones do.
  void StillBullet(size_t i) {
    engine::GameObject* go = scene_->CreateObject("Bullet");
    go->transform.SetPosition({0, 4.0f + 0.1f * static_cast<float>(i), 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = 0.05f;
    body->useGravity = false;
    body->SetVelocity({0, 0, 1});
  }
  // A row in the air above the fighters, so that its blasts reach them a little.
  void Crate(int k) {
    Named(ProjectileTemplates::kCrate).Instantiate({0, 3.45f, -9.0f + 1.2f * k}, engine::Quaternion::Identity());
  }

  bool logic_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::PhysicsWorld> world_;
  std::vector<CharacterInformation*> fighters_;
  std::vector<Weapon*> weapons_;
  int step_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void MatchStep(benchmark::State& state) {
  std::vector<double> physics, inFrame;
  {
    FightScene fight(true);
    BenchStats stats(state);
    for (auto _ : state) {
      fight.Prepare();
      stats.Time([&] { fight.Run(); });
      const auto& t = fight.World().LastStepTimings();
      inFrame.push_back((t.sync + t.simulate + t.finish + t.contacts) * 1e6);
    }
  }
  {
    FightScene bodies(false);
    for (int i = 0; i < kSteps; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      bodies.Run();
      physics.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.counters["physics_median_us"] = Median(physics);
  state.counters["vs_physics"] = state.counters["median_us"] / Median(physics);
  // The same, against the physics step inside each timed frame: same bodies, same moment.
  state.counters["step_in_frame_us"] = Median(inFrame);
  state.counters["vs_step_in_frame"] = state.counters["median_us"] / Median(inFrame);
}

BENCHMARK(MatchStep)->Name("match/step")->UseManualTime()->Iterations(kSteps);

}  // namespace
