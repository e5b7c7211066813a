#include "LevelRun.h"

#include <optional>

#include "AppAssets.h"
#include "GameApp.h"
#include "LevelWatch.h"
#include "PauseInjector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Prefs.h"
#include "match/MatchAutoplay.h"

namespace {
// Frames a level may take: its game-time limit, the menu and results around it, and room for
// the real time that pauses and advertisements add.
int64_t FrameCap(bool pauses) {
  double seconds = (LevelWatch::kLevelLimit + 60.0) * (pauses ? 3.0 : 1.5);
  return static_cast<int64_t>(seconds / engine::AppLoop::kHeadlessFrameSeconds);
}
}  // namespace

LevelReport RunLevel(const AppAssets& assets, const LevelPlan& plan) {
  LevelReport report;
  report.seed = plan.seed;
  report.startLevel = plan.startLevel;
  engine::Log::SetEcho(false);
  engine::Prefs::OpenInMemory();
  // The same order as the game's start: the store, the seed, then the scene.
  engine::Random::InitState(plan.seed);
  GameApp::Settings settings;
  settings.headless = true;
  settings.autoplay = true;
  settings.startLevel = plan.startLevel;
  {
    GameApp app(assets, settings);
    app.autoplay->menuAfterResults = true;
    LevelWatch watch(*app.director, report);
    std::optional<PauseInjector> pauses;
    if (plan.pauses) pauses.emplace(*app.director, app.input, plan.seed, report);
    int64_t frames = 0, cap = FrameCap(plan.pauses);
    engine::AppLoop loop(app.scene);
    loop.beforeFrame = [&] {
      if (watch.Done() || ++frames > cap) return false;
      if (pauses) pauses->BeforeFrame();
      return true;
    };
    loop.afterFrame = [&] {
      watch.AfterFrame();
      if (pauses) pauses->AfterFrame();
    };
    engine::AppLoop::Settings run;
    run.headless = true;
    loop.Run(run);
    if (!watch.Done()) watch.GiveUp();
  }
  engine::Prefs::Close();
  return report;
}
