/*
 * Times one float write plus the scene frame that follows it, with a PrefsCommitter registered as
 * a scene system. Both benchmarks run the same body and differ in key and iteration count, one
 * using the key marked durable.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchStats.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsCommitter.h"

namespace {

namespace fs = std::filesystem;

// A frame that writes one float key (as mission progress does every frame), commit included.
void FrameWriteCommit(benchmark::State& state, const std::string& key) {
  engine::Log::SetEcho(false);
  // The process id keeps runs that overlap in time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("tumbra-bench-prefs-" + std::to_string(getpid()));
  fs::remove_all(dir);
  engine::Prefs::Open(dir);
  engine::Prefs::MarkDurable("UserCoin");
  engine::Scene scene;
  engine::PrefsCommitter committer;
  scene.AddSystem(&committer);
  float v = 0;
  BenchStats stats(state);
  for (auto _ : state) {
    stats.Time([&] {
      engine::Prefs::SetFloat(key, v += 1.0f);
      scene.Frame(1.0f / 60.0f);
    });
  }
  // Declared after the scene, committer is destroyed before it, so the scene must drop its pointer
  // here.
  scene.RemoveSystem(&committer);
  engine::Prefs::Close();
  fs::remove_all(dir);
}

void FrameWriteCommitPlain(benchmark::State& state) { FrameWriteCommit(state, "DailyMissionProgress0"); }
void FrameWriteCommitDurable(benchmark::State& state) { FrameWriteCommit(state, "UserCoin"); }

BENCHMARK(FrameWriteCommitPlain)->Name("prefs/frame_write_commit")->UseManualTime()->Iterations(5000);
BENCHMARK(FrameWriteCommitDurable)->Name("prefs/durable_commit")->UseManualTime()->Iterations(500);

}  // namespace
