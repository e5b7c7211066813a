#include <benchmark/benchmark.h>

#include <vector>

#include "ArmedArena.h"
#include "BenchStats.h"
#include "RawMatch.h"
#include "combat/Weapon.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

// The whole game's fixed step in a fight: four of the game's stickmen, each given a catalogue
// weapon, fighting one another with their computer brains and their own triggers, on a floor
// between two walls; one frame per step, so a frame is one step with all the game's per-step and
// per-frame work (brains, balance, weapons and their shots, physics, contacts). The fight is
// seeded and nobody dies, so every run times the same fight. The scene of physics/match_step_raw
// (the same stickmen in bare Bullet) is stepped alongside, step for step, so vs_raw tells how far
// the game's step is from Bullet's own under the same load; shots says the weapons were used.

namespace {

constexpr int kWarmup = 300;
constexpr int kSteps = 3000;
constexpr int kAmmo = 1000000;

class ArmedFight {
 public:
  ArmedFight() : arena_(11, 1e9f, kAmmo) {
    for (Weapon* w : arena_.Weapons()) weapons_.emplace_back(w);
    for (int i = 0; i < kWarmup; ++i) Step();
  }

  void Step() { arena_.Scene().Frame(ArmedArena::kStep); }
  engine::PhysicsWorld& World() { return arena_.World(); }
  // Rounds fired so far by the weapons still held.
  int Shots() const {
    int shots = 0;
    for (const auto& w : weapons_) {
      if (w) shots += kAmmo - w->currentAmmo;
    }
    return shots;
  }

 private:
  ArmedArena arena_;
  std::vector<engine::Ref<Weapon>> weapons_;
};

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
