#include "LevelRun.h"

#include <optional>
#include <random>

#include "AppAssets.h"
#include "GameApp.h"
#include "LevelWatch.h"
#include "PauseInjector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Prefs.h"
#include "combat/Weapon.h"
#include "match/MatchAutoplay.h"
#include "progression/PersistenData.h"
#include "progression/Storage.h"

namespace {
// Frames a level may take: its game-time limit, the menu and results around it, and room for
// the real time that pauses and advertisements add.
int64_t FrameCap(bool pauses) {
  double seconds = (LevelWatch::kLevelLimit + 60.0) * (pauses ? 3.0 : 1.5);
  return static_cast<int64_t>(seconds / engine::AppLoop::kHeadlessFrameSeconds);
}

// Half the levels are played by a player who has bought a few weapons, so that the weapon
// choice (and its free trial) comes up before the fight. Drawn from its own generator: the
// game's stays as the seed leaves it.
void StockWeapons(uint64_t seed) {
  std::mt19937_64 shop(seed ^ 0x5bd1e995u);
  Storage* storage = Storage::instance();
  if (!storage || storage->weapons.empty() || shop() % 2 == 0) return;
  std::vector<int> ids;
  for (const auto& w : storage->weapons) {
    if (w) ids.push_back(w->id);
  }
  int owned = 1 + static_cast<int>(shop() % 4);
  for (int k = 0; k < owned; ++k) {
    int id = ids[shop() % ids.size()];
    PersistenData::SetWeaponLevel(id, static_cast<int>(shop() % (PersistenData::kMaxItemLevel + 1)));
    if (k == 0) PersistenData::SetUsingWeapon(id);
  }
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
    StockWeapons(plan.seed);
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
