// The game's entry point: the command line, the store, the systems, the scene and the loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppAssets.h"
#include "GameApp.h"
#include "Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WindowBackend.h"
#include "startup/GameData.h"

namespace {

// Without a display the game shows what it can: a short headless fight, played by the autoplay,
// and its last frame (the autoplay is in the fight from about 5 s on).
constexpr double kFallbackDemoSeconds = 12.0;
constexpr const char* kFallbackScreenshot = "demo.png";

bool WriteStats(const std::string& file, const engine::AppLoop::Stats& s, uint64_t seed) {
  std::ofstream out(file);
  out << "{\n"
      << "  \"frames\": " << s.frames << ",\n"
      << "  \"fixed_steps\": " << s.fixedSteps << ",\n"
      << "  \"game_seconds\": " << s.gameSeconds << ",\n"
      << "  \"wall_seconds\": " << s.wallSeconds << ",\n"
      << "  \"first_frame_seconds\": " << s.firstFrameSeconds << ",\n"
      << "  \"store_commits\": " << s.storeCommits << ",\n"
      << "  \"peak_rss_mb\": " << s.peakRssMb << ",\n"
      << "  \"seed\": " << seed << "\n"
      << "}\n";
  out.close();
  if (out) return true;
  std::fprintf(stderr, "tumbra: cannot write the statistics file %s\n", file.c_str());
  return false;
}

// An output file whose folder does not exist is refused before the run, not found missing after it.
bool FolderExists(const char* option, const std::string& file) {
  std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::fprintf(stderr, "tumbra: %s %s: the folder %s does not exist\n", option, file.c_str(), folder.string().c_str());
  return false;
}

// Windowed play needs a display; without one the game says so and plays headless instead.
// SDL falls back to its invisible "offscreen" or "dummy" drivers when nothing else opens; a
// window there is one nobody sees, so it counts as a display only when asked for by name
// (SDL_VIDEODRIVER), as the windowed tests do.
bool DisplayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Wayland finds its socket through XDG_RUNTIME_DIR (or an absolute WAYLAND_DISPLAY); without
  // either SDL's probe cannot connect and only prints a warning, so it is not tried.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR") && !(wayland && wayland[0] == '/'))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool invisible = driver == "offscreen" || driver == "dummy";
  bool requested = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (SDL_GetNumVideoDisplays() < 1 || (invisible && !requested)) {
    why = invisible ? "only the invisible \"" + driver + "\" video driver is available" : "no video display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool SaveScreenshot(engine::RenderSystem& render, const std::string& file) {
  std::string error;
  render.DrawFrame();
  auto image = render.Target() ? engine::ScreenCapture::Capture(*render.Target(), error) : std::nullopt;
  if (!render.Target()) error = "no frame was drawn";
  if (!image || !engine::ScreenCapture::SavePng(*image, file, error)) {
    std::fprintf(stderr, "tumbra: cannot save the screenshot: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  auto launched = std::chrono::steady_clock::now();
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
  if (const char* debug = std::getenv("TUMBRA_DEBUG_LOG"); debug && std::string(debug) == "1") engine::Log::SetDebugEcho(true);
  if ((!opt.screenshotFile.empty() && !FolderExists("--screenshot", opt.screenshotFile)) ||
      (!opt.statsFile.empty() && !FolderExists("--stats", opt.statsFile)))
    return 2;
  bool fallback = false;
  std::string noDisplay;
  if (!opt.headless && !DisplayAvailable(noDisplay)) {
    std::fprintf(stderr, "tumbra: no display could be opened (%s); playing a short headless demo instead.\n",
                 noDisplay.c_str());
    opt.headless = true;
    fallback = true;
    if (!opt.seconds) opt.seconds = kFallbackDemoSeconds;
    opt.autoplay = true;
  }

  engine::Paths::SetDataDir(opt.dataDir.empty() ? engine::Paths::DefaultDataDir() : std::filesystem::path(opt.dataDir));
  if (fallback && opt.screenshotFile.empty()) opt.screenshotFile = (engine::Paths::CacheDir() / kFallbackScreenshot).string();
  auto opened = engine::Prefs::Open(engine::Paths::DataDir());
  if (!opened.ok) {
    std::fprintf(stderr, "tumbra: %s\n", opened.error.c_str());
    return 2;
  }
  // The kill test reads back what each commit wrote and checks the store against it.
  if (const char* journal = std::getenv("TUMBRA_COMMIT_JOURNAL"); journal && *journal) {
    if (!engine::Prefs::JournalTo(journal)) {
      std::fprintf(stderr, "tumbra: cannot write the commit journal %s\n", journal);
      return 2;
    }
  }
  // Unseeded starts differ (the day's missions, the music's first track, the demo fighters); the
  // seed goes to the log and the statistics so any run can be played again with --seed.
  uint64_t seed = opt.seed ? *opt.seed : engine::Random::FreshSeed();
  engine::Random::InitState(seed);
  engine::Log::Info("Random seed ", seed, " (replay with --seed ", seed, ")");
  engine::AppLoop::InstallSignalHandlers();

  int status = 0;
  engine::AppLoop::Stats stats;
  {
    std::unique_ptr<engine::WindowBackend> window;
    std::unique_ptr<engine::OffscreenBackend> offscreen;
    GameApp::Settings settings;
    settings.headless = opt.headless;
    settings.autoplay = opt.autoplay;
    settings.developerKeys = opt.dev;
    settings.startLevel = opt.startLevel;
    settings.screen = opt.screen;
    settings.versusDemo = opt.versusDemo;
    if (!opt.headless) {
      window = std::make_unique<engine::WindowBackend>("Tumbra", opt.width, opt.height);
      if (!window->Ok()) {
        std::fprintf(stderr, "tumbra: %s\n", window->Error().c_str());
        return 2;
      }
      settings.target = window.get();
    } else if (!opt.screenshotFile.empty()) {
      offscreen = std::make_unique<engine::OffscreenBackend>(opt.width, opt.height);
      if (!offscreen->Ok()) {
        std::fprintf(stderr, "tumbra: %s\n", offscreen->Error().c_str());
        return 2;
      }
      settings.target = offscreen.get();
    }

    AppAssets assets;
    std::unique_ptr<GameApp> app;
    try {
      if (!GameData::Locate(error)) throw std::runtime_error(error);
      assets.Load(GameData::GeneratedDir());
      app = std::make_unique<GameApp>(assets, settings);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tumbra: %s\n", e.what());
      return 2;
    }
    if (window) {
      engine::InputSystem& input = app->input;
      input.SetPollSdl(true);
      input.SetScreenMapping([w = window.get()] {
        return engine::InputSystem::ScreenMapping{w->PointWidth(), w->PointHeight(), w->PixelWidth(), w->PixelHeight()};
      });
      // Extra pad mappings a player may drop into the content folder; SDL's own list covers the rest.
      input.StartControllers(std::filesystem::path(GameData::ContentDir()) / "gamecontrollerdb.txt");
      input.Lifecycle().InstallWatch();
      input.onToggleFullscreen.Subscribe([w = window.get()] { w->ToggleFullscreen(); });
      input.onQuit.Subscribe([] { engine::AppLoop::RequestQuit(); });
    }
    engine::AppLoop loop(app->scene);
    if (window) loop.afterFrame = [w = window.get()] { w->Present(); };
    engine::AppLoop::Settings run;
    run.headless = opt.headless;
    run.launched = launched;
    run.stopAfterGameSeconds = opt.seconds.value_or(opt.headless ? Options::kHeadlessDefaultSeconds : 0.0);
    stats = loop.Run(run);

    if (!opt.screenshotFile.empty()) {
      if (SaveScreenshot(app->render, opt.screenshotFile)) {
        std::fprintf(stderr, "tumbra: screenshot saved to %s\n", opt.screenshotFile.c_str());
      } else {
        status = 1;
      }
    }
  }
  // Saving that failed to the end is not a clean exit, even when the game played on.
  std::string store = engine::Prefs::FilePath().string();
  engine::Prefs::Close();
  if (engine::Prefs::Failing()) {
    std::fprintf(stderr, "tumbra: progress could not be saved to %s; the last changes are lost\n", store.c_str());
    if (status == 0) status = 1;
  }
  if (!opt.statsFile.empty() && !WriteStats(opt.statsFile, stats, seed) && status == 0) status = 1;
  SDL_Quit();
  return status;
}
