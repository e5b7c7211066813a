#include "VersusRun.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AppAssets.h"
#include "GameApp.h"
#include "VersusWatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Prefs.h"
#include "progression/Storage.h"
#include "versus/VersusDirector.h"

namespace {

// Frames a match may take: four deaths a round, each after at most a quiet round, plus the
// countdowns, banners and slides, over the most rounds a match can need without draws; draws
// beyond that make it stuck.
constexpr double kMatchLimit = 3600;  // game seconds

using Snapshot = std::map<std::string, std::string>;

// Every stored key and its value as the store's file holds it.
Snapshot ReadStore(const std::filesystem::path& file) {
  Snapshot out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      out[text(0)] = text(1) + ":" + text(2);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace

VersusReport RunVersus(const AppAssets& assets, const VersusPlan& plan) {
  VersusReport report;
  report.seed = plan.seed;
  report.players = plan.players;
  engine::Log::SetEcho(false);
  // A store on disk, so the keys can be read back as the file holds them.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tumbra-versus-" + std::to_string(getpid()) + "-" + std::to_string(plan.seed));
  std::filesystem::create_directories(dir);
  engine::Prefs::Open(dir);
  engine::Random::InitState(plan.seed);
  GameApp::Settings settings;
  settings.headless = true;
  {
    GameApp app(assets, settings);
    auto* director = app.scene.FindObjectOfType<VersusDirector>();
    if (!director) {
      report.Break("the game has no versus director");
    } else {
      director->autoplay = true;
      VersusDirector::Setup setup;
      setup.roundsToWin = plan.rounds;
      setup.computerLevel = director->tuning.defaultLevel;
      const InputDevice hands[] = {InputDevice::Left(), InputDevice::Right(), {}, {}};
      for (int i = 0; i < StickmanLayers::kSlots; ++i) {
        VersusDirector::Fighter f;
        f.computer = i >= plan.players;
        if (!f.computer) f.device = hands[i];
        int outfits = Storage::instance() ? static_cast<int>(Storage::instance()->outfits.size()) : 0;
        f.outfit = outfits > 0 ? engine::Random::Range(0, outfits) : 0;
        setup.slots[static_cast<size_t>(i)] = f;
      }
      VersusWatch watch(*director, report);
      Snapshot before;
      int64_t frames = 0, cap = static_cast<int64_t>(kMatchLimit / engine::AppLoop::kHeadlessFrameSeconds);
      int afterEnd = 0;
      engine::AppLoop loop(app.scene);
      loop.beforeFrame = [&] {
        ++frames;
        if (frames == 5) {
          // The menu is up and has stored what it stores on a start; from here only versus runs.
          engine::Prefs::Commit();
          before = ReadStore(dir / engine::Prefs::kFileName);
          if (!director->Begin(setup)) report.Break("the match did not start");
        }
        if (watch.Ended() && ++afterEnd > 30) return false;
        return frames <= cap;
      };
      loop.afterFrame = [&] { watch.AfterFrame(); };
      engine::AppLoop::Settings run;
      run.headless = true;
      loop.Run(run);
      const VersusScore& s = director->Score();
      report.rounds = s.Rounds();
      report.draws = s.Draws();
      report.winner = s.Winner();
      for (int i = 0; i < StickmanLayers::kSlots; ++i) report.roundWins.push_back(s.RoundWins(i));
      report.deaths = s.Deaths();
      if (!watch.Ended()) {
        report.stuck = true;
        report.Break("the match did not end in " + std::to_string(static_cast<int>(kMatchLimit)) + " s");
      }
      // Leaving for the menu takes every piece of the match along.
      director->ToMenu();
      engine::Prefs::Commit();
      Snapshot after = ReadStore(dir / engine::Prefs::kFileName);
      for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value) report.Break("the match changed the stored key " + key);
      }
      for (const auto& [key, value] : before) {
        if (!after.count(key)) report.Break("the match removed the stored key " + key);
      }
    }
  }
  engine::Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return report;
}
