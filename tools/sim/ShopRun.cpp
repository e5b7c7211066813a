#include "ShopRun.h"

#include <unistd.h>

#include <algorithm>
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
#include "match/Game.h"
#include "match/MatchAutoplay.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "ui/MenuUI.h"
#include "ui/ShopItemUI.h"

namespace {
constexpr int kStepsPerVisit = 6;
constexpr int kStepsAtStart = 2;
// Frames a visit may take: every step may wait out an ad and its buttons.
constexpr int64_t kVisitFrames = (kStepsPerVisit + 2) * 4 * ShopPilot::kWaitFrames;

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

namespace {
// Notes the day that just ended; `before` holds the missions tallied before its own were.
void NoteDay(const GameApp& app, const ShopPilot::Tally& tally,
             const std::map<std::string, ShopPilot::Tally::Missions>& before, ShopReport& out) {
  ShopDay d;
  d.day = static_cast<int>(out.perDay.size()) + 1;
  d.levels = static_cast<int>(out.levels.size());
  d.coinsHeld = PersistenData::Coin();
  int earnedBefore = 0, spentBefore = 0;
  for (const ShopDay& e : out.perDay) {
    earnedBefore += e.coinsEarned;
    spentBefore += e.coinsSpent;
  }
  d.coinsEarned = tally.coinsEarned - earnedBefore;
  d.coinsSpent = tally.coinsSpent - spentBefore;
  const MenuUI* menu = app.director ? app.director->menuUI : nullptr;
  if (const ItemShop* shop = menu && menu->shopItem ? menu->shopItem->rules : nullptr) {
    for (const auto& w : shop->weapons) {
      int level = PersistenData::GetWeaponLevel(w.id);
      if (level >= 0) d.weaponLevels[w.itemName] = level;
    }
  }
  for (const auto& [kind, m] : tally.missions) {
    auto it = before.find(kind);
    ShopPilot::Tally::Missions was = it == before.end() ? ShopPilot::Tally::Missions{} : it->second;
    if (m.drawn == was.drawn) continue;
    d.missions[kind] = {m.drawn - was.drawn, m.done - was.done, m.collected - was.collected, 0.0};
  }
  out.perDay.push_back(d);
}

// One start of the game: a visit to the menu first (the daily reward comes up there), then
// `levels` levels with a visit after each. A level that does not end in time is left as a player
// leaves a game that goes on and on: the game is closed and the next start goes on from there.
// Returns the levels played; `hung` tells that the game stopped answering.
int RunSession(const AppAssets& assets, const GameApp::Settings& settings, uint64_t seed, int levels, bool endsDay,
                ShopPilot::Tally& tally, ShopReport& out, bool& hung) {
  ++out.sessions;
  GameApp app(assets, settings);
  app.autoplay->menuAfterResults = true;
  app.autoplay->SetEnabled(false);
  auto* pilot = app.scene.CreateObject("Shop pilot")->AddComponent<ShopPilot>();
  pilot->Begin(*app.director, tally);
  pilot->BeginVisit(kStepsAtStart);
  std::optional<LevelReport> report;
  std::optional<LevelWatch> watch;
  int played = 0;
  bool quit = false;
  int64_t frames = 0;
  int64_t cap = (LevelFrames() + kVisitFrames) * (levels + 1);
  engine::AppLoop loop(app.scene);
  loop.beforeFrame = [&] {
    if (++frames > cap) return false;
    if (watch || pilot->Visiting()) return true;
    if (played >= levels || quit) return false;
    report.emplace();
    report->seed = seed;
    report->startLevel = engine::Prefs::GetInt(PrefKeys::QuickPlayLevel, 0);
    watch.emplace(*app.director, *report);
    app.autoplay->SetEnabled(true);
    return true;
  };
  loop.afterFrame = [&] {
    if (!watch) return;
    watch->AfterFrame();
    if (!watch->Done()) return;
    watch.reset();
    out.levels.push_back(*report);
    ++played;
    app.autoplay->SetEnabled(false);
    if (report->result == "stuck") {
      quit = true;
      return;
    }
    pilot->BeginVisit(kStepsPerVisit);
  };
  engine::AppLoop::Settings run;
  run.headless = true;
  loop.Run(run);
  if (watch) {
    watch->GiveUp();
    watch.reset();
    out.levels.push_back(*report);
    ++played;
  }
  if (pilot->Visiting()) tally.broken.push_back("shop: a visit to the menu never ended");
  if (endsDay && played == levels) {
    auto before = tally.missions;
    pilot->TallyMissions();
    NoteDay(app, tally, before, out);
  }
  hung = !quit && (played < levels || pilot->Visiting());
  return played;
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
  ShopPilot::Tally tally;
  tally.rng.seed(plan.seed ^ 0x9e3779b97f4a7c15ull);
  GameApp::Settings settings;
  settings.headless = true;
  settings.autoplay = true;
  settings.startLevel = plan.startLevel;
  int perDay = std::max(1, plan.levelsPerDay);
  // The player leaves the game and comes back halfway through a day and when the day turns:
  // the daily reward comes up on the first start of a day only, and what was collected stays so.
  int half = perDay / 2;
  int played = 0;
  int startCoins = PersistenData::Coin();
  while (played < plan.levels) {
    int inDay = played % perDay;
    int until = inDay < half ? played - inDay + half : played - inDay + perDay;
    int levels = std::min(until, plan.levels) - played;
    bool endsDay = (played + levels) % perDay == 0 || played + levels >= plan.levels;
    bool hung = false;
    int done = RunSession(assets, settings, plan.seed, levels, endsDay, tally, out, hung);
    settings.startLevel.reset();  // from the second start on, the game goes on where it was
    played += done;
    if (hung || done == 0) break;
    if (played % perDay == 0 && played < plan.levels) {
      ++day;
      ++out.days;
      tally.rewardCollectedToday = false;
    }
  }
  out.coinsEarned = tally.coinsEarned;
  out.coinsSpent = tally.coinsSpent;
  out.steps = tally.steps;
  out.missions = tally.missions;
  out.coinsHeld = PersistenData::Coin();
  if (startCoins + out.coinsEarned - out.coinsSpent != out.coinsHeld)
    tally.broken.push_back("shop coins: earned and spent do not add up to the balance held");
  for (auto& why : tally.broken) out.broken.push_back(why);
  std::filesystem::path file = engine::Prefs::FilePath();
  engine::Prefs::Close();
  engine::Clock::ResetSource();
  for (auto& why : SaveDataCheck::CheckFile(file, out.savedKeys)) out.broken.push_back(why);
  std::filesystem::remove_all(dir);
  return out;
}
