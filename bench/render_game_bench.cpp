#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "AppAssets.h"
#include "GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/render/OffscreenBackend.h"
#include "match/Game.h"

// The game's own frames in software, as a seeded headless autoplay run draws them: the menu, a
// level's countdown, its fight and its results, each drawn every frame at 1280 x 720. Reports
// the median and 90th percentile of the drawing alone (the counters <phase>_median_us and
// <phase>_p90_us); the game's update is not timed.

namespace {

constexpr int kFrames = 60 * 45;

void GameFrames(benchmark::State& state) {
  engine::Log::SetEcho(false);
  AppAssets assets;
  assets.Load(TUMBRA_ASSET_DIR);
  std::map<std::string, std::vector<double>> times;
  for (auto _ : state) {
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(static_cast<uint32_t>(state.range(0)));
    engine::OffscreenBackend target(1280, 720);
    GameApp::Settings settings;
    settings.headless = true;
    settings.autoplay = true;
    settings.target = &target;
    GameApp app(assets, settings);
    const Game::Tuning& tuning = app.director->tuning;
    float countdown = 3.0f * tuning.countdownStep + tuning.fightShown;
    float sinceMap = 0.0f;
    double total = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
      app.scene.Frame(1.0f / 60.0f);
      auto t0 = std::chrono::steady_clock::now();
      app.render.DrawFrame();
      double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      total += us;
      const char* phase = "menu";
      if (app.director->PlayingMap()) {
        sinceMap += 1.0f / 60.0f;
        if (app.director->LevelEnded()) phase = "results";
        else if (sinceMap < countdown || app.director->ChangingWave()) phase = "countdown";
        else phase = "fight";
      } else {
        sinceMap = 0.0f;
      }
      times[phase].push_back(us);
      times["all"].push_back(us);
    }
    state.SetIterationTime(total * 1e-6);
  }
  for (auto& [phase, samples] : times) {
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))]; };
    state.counters[phase + "_frames"] = static_cast<double>(samples.size());
    state.counters[phase + "_median_us"] = at(0.5);
    state.counters[phase + "_p90_us"] = at(0.9);
  }
}
BENCHMARK(GameFrames)->Name("render/game_frames")->Arg(7)->Arg(3)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
