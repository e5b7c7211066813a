/*
 * Measures what a frame costs when its components have no work, timing Scene::Frame one call at a
 * time through BenchStats.
 */
#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

struct Idle : engine::Behaviour {
  void Update() override {}
  void FixedUpdate() override {}
};

// The cost of the frame loop itself: 1,000 active components that do nothing.
void FrameWith1000Components(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Scene scene;
  // Each of 100 parents has 9 children, with one component per object: 100 * (9 + 1) = 1,000.
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* parent = scene.CreateObject("p");
    for (int k = 0; k < 9; ++k) scene.CreateObject("c", &parent->transform)->AddComponent<Idle>();
    parent->AddComponent<Idle>();
  }
  // One frame runs untimed, keeping first-frame work out of the samples.
  scene.Frame(1.0f / 60.0f);
  BenchStats stats(state);
  for (auto _ : state) stats.Time([&] { scene.Frame(1.0f / 60.0f); });
}
BENCHMARK(FrameWith1000Components)->Name("engine/frame_1000_components")->UseManualTime()->Iterations(20000);

}  // namespace
