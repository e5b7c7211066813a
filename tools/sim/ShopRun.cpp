#include "ShopRun.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "AppAssets.h"
#include "GameApp.h"
#include "LevelWatch.h"
#include "SaveDataCheck.h"
#include "ShopPilot.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Prefs.h"
#include "match/MatchAutoplay.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"

namespace {
constexpr int kStepsPerVisit = 6;

// The soak's calendar: a fixed first day, so a run replays the same whatever the real date.
engine::LocalDate Day(int offset) {
  using namespace std::chrono;
  year_month_day d{sys_days{year{2026} / June / 1} + days{offset}};
  engine::LocalDate out;
  out.year = static_cast<int>(d.year());
  out.month = static_cast<int>(static_cast<unsigned>(d.month()));
  out.day = static_cast<int>(static_cast<unsigned>(d.day()));
  out.hour = 12;
  return out;
}

int64_t LevelFrames() {
  return static_cast<int64_t>((LevelWatch::kLevelLimit + 60.0) * 1.5 / engine::AppLoop::kHeadlessFrameSeconds);
}
}  // namespace

ShopReport RunShop(const AppAssets& assets, const ShopPlan& plan) {
  ShopReport out;
  engine::Log::SetEcho(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tumbra-shop-" + std::to_string(::getpid()) + "-" + std::to_string(plan.seed));
  std::filesystem::remove_all(dir);
  if (auto opened = engine::Prefs::Open(dir); !opened.ok) {
    out.broken.push_back("the store cannot be opened: " + opened.error);
    return out;
  }
  int day = 0;
  engine::Clock::SetSource([&day] { return Day(day); });
  engine::Random::InitState(plan.seed);
  GameApp::Settings settings;
  settings.headless = true;
  settings.autoplay = true;
  settings.startLevel = plan.startLevel;
  {
    GameApp app(assets, settings);
    app.autoplay->menuAfterResults = true;
    int startCoins = PersistenData::Coin();
    ShopPilot pilot(*app.director, plan.seed, out.broken);
    std::optional<LevelReport> report;
    std::optional<LevelWatch> watch;
    auto startLevel = [&] {
      report.emplace();
      report->seed = plan.seed;
      report->startLevel = engine::Prefs::GetInt(PrefKeys::QuickPlayLevel, 0);
      watch.emplace(*app.director, *report);
      app.autoplay->SetEnabled(true);
    };
    startLevel();
    bool shopping = false;
    int64_t frames = 0;
    engine::AppLoop loop(app.scene);
    loop.beforeFrame = [&] {
      int64_t cap = LevelFrames() * (static_cast<int64_t>(out.levels.size()) + 1);
      if (++frames > cap) return false;
      if (shopping) {
        if (pilot.Tick(engine::AppLoop::kHeadlessFrameSeconds)) return true;
        shopping = false;
        int played = static_cast<int>(out.levels.size());
        if (played >= plan.levels) return false;
        // The day turns between visits, as it would overnight: the menu's next return draws the
        // new missions and the daily reward is due again.
        if (played % plan.levelsPerDay == 0) {
          ++day;
          ++out.days;
        }
        startLevel();
      }
      return true;
    };
    loop.afterFrame = [&] {
      if (!watch) return;
      watch->AfterFrame();
      if (!watch->Done()) return;
      watch.reset();
      out.levels.push_back(*report);
      app.autoplay->SetEnabled(false);
      pilot.BeginVisit(kStepsPerVisit);
      shopping = true;
    };
    engine::AppLoop::Settings run;
    run.headless = true;
    loop.Run(run);
    if (watch) {
      watch->GiveUp();
      watch.reset();
      out.levels.push_back(*report);
    }
    out.coinsEarned = pilot.coinsEarned;
    out.coinsSpent = pilot.coinsSpent;
    out.steps = pilot.steps;
    out.coinsHeld = PersistenData::Coin();
    if (startCoins + out.coinsEarned - out.coinsSpent != out.coinsHeld)
      out.broken.push_back("shop coins: earned and spent do not add up to the balance held");
  }
  std::filesystem::path file = engine::Prefs::FilePath();
  engine::Prefs::Close();
  engine::Clock::ResetSource();
  for (auto& why : SaveDataCheck::CheckFile(file, out.savedKeys)) out.broken.push_back(why);
  std::filesystem::remove_all(dir);
  return out;
}
