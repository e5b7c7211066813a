// The game's entry point: the command line, the store, the scene and the loop.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsCommitter.h"

namespace {

void WriteStats(const std::string& file, const engine::AppLoop::Stats& s) {
  std::ofstream out(file);
  out << "{\n"
      << "  \"frames\": " << s.frames << ",\n"
      << "  \"fixed_steps\": " << s.fixedSteps << ",\n"
      << "  \"game_seconds\": " << s.gameSeconds << ",\n"
      << "  \"wall_seconds\": " << s.wallSeconds << ",\n"
      << "  \"store_commits\": " << s.storeCommits << ",\n"
      << "  \"peak_rss_mb\": " << s.peakRssMb << "\n"
      << "}\n";
  if (!out) engine::Log::Error("cannot write the statistics file ", file);
}

// Windowed play needs a display; without one the game says so and plays headless instead.
bool DisplayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = Options::Parse(args, error);
  if (!parsed) {
    std::fprintf(stderr, "tumbra: %s\n%s", error.c_str(), Options::Usage());
    return 2;
  }
  Options opt = *parsed;
  if (opt.help) {
    std::fputs(Options::Usage(), stdout);
    return 0;
  }
  if (!opt.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "tumbra: no display could be opened (%s); running headless instead.\n", SDL_GetError());
    opt.headless = true;
  }

  engine::Paths::SetDataDir(opt.dataDir.empty() ? engine::Paths::DefaultDataDir() : std::filesystem::path(opt.dataDir));
  auto opened = engine::Prefs::Open(engine::Paths::DataDir());
  if (!opened.ok) {
    std::fprintf(stderr, "tumbra: %s\n", opened.error.c_str());
    return 2;
  }
  if (opt.seed) engine::Random::InitState(*opt.seed);
  engine::AppLoop::InstallSignalHandlers();

  engine::AppLoop::Stats stats;
  {
    engine::Scene scene;
    engine::PrefsCommitter committer;
    scene.AddSystem(&committer);
    engine::AppLoop loop(scene);
    engine::AppLoop::Settings settings;
    settings.headless = opt.headless;
    settings.stopAfterGameSeconds = opt.seconds.value_or(opt.headless ? Options::kHeadlessDefaultSeconds : 0.0);
    stats = loop.Run(settings);
    scene.RemoveSystem(&committer);
  }
  engine::Prefs::Close();
  if (!opt.statsFile.empty()) WriteStats(opt.statsFile, stats);
  return 0;
}
