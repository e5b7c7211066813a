#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "ArmedArena.h"
#include "BenchStats.h"
#include "combat/Bullet.h"
#include "combat/ProjectileRegistry.h"
#include "combat/ProjectileTemplates.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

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

constexpr int kWarmup = 120;
constexpr int kSteps = 1800;
constexpr size_t kBullets = 20;
constexpr int kCrateEvery = 90;  // steps

class FightScene {
 public:
  explicit FightScene(bool logic) : logic_(logic), arena_(7, 1e6f, 1000000) {
    if (!logic_) {
      for (size_t b = 0; b < kBullets; ++b) StillBullet(b);
      for (int k = 0; k < 3; ++k) Crate(k);
    }
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  void Prepare() {
    if (!logic_) return;
    for (Weapon* w : arena_.Weapons()) w->Shoot(Vector3::Zero());
    for (size_t live = ProjectileRegistry::Live().size(); live < kBullets; ++live) FlyingBullet(live);
    if (step_ % kCrateEvery == 0) {
      for (int k = 0; k < 3; ++k) Crate(k);
    } else if (step_ % kCrateEvery == 2) {
      engine::GameObject* go = Named(ProjectileTemplates::kBullet).Instantiate({0, 3.45f, -11}, engine::Quaternion::Identity());
      go->GetComponent<Bullet>()->SetBullet(10.0f, arena_.Fighters()[0]);
    }
  }
  void Step() {
    Prepare();
    Run();
  }
  engine::PhysicsWorld& World() { return arena_.World(); }
  void Run() {
    if (logic_) {
      arena_.Scene().Frame(ArmedArena::kStep);
    } else {
      arena_.World().FixedStep(ArmedArena::kStep);
    }
    ++step_;
  }

 private:
  static const engine::Template& Named(const char* name) { return *engine::TemplateLibrary::Find(name); }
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
    engine::GameObject* go = arena_.Scene().CreateObject("Bullet");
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
  ArmedArena arena_;
  int step_ = 0;
};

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
