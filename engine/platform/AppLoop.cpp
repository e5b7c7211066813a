/*
 * Runs the scene frame by frame until a limit, the window or a quit request ends it, then reports
 * what the run did. RequestQuit and the signal handlers set one shared flag, which Run tests
 * between frames, so a frame that has begun is completed. Game time, fixed steps and commits come
 * from program-wide counters, so Run notes their values at the start and reports differences.
 */
#include "engine/platform/AppLoop.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace {
std::atomic<bool> gQuit{false};
extern "C" void OnSignal(int) { gQuit = true; }
}  // namespace

void AppLoop::RequestQuit() { gQuit = true; }
bool AppLoop::QuitRequested() { return gQuit; }

void AppLoop::InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

double AppLoop::PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

AppLoop::Stats AppLoop::Run(const Settings& settings) {
  using clock = std::chrono::steady_clock;
  // A quit requested before this point is forgotten; only requests made during the run end it.
  gQuit = false;
  auto start = clock::now();
  auto last = start;
  int64_t firstFixed = Time::FixedStepCount();
  int64_t firstCommits = Prefs::CommitCount();
  Stats stats;
  double startGame = Time::TimeAsDouble();
  while (!gQuit) {
    // The tolerance accepts a sum of frame steps that rounding has left just under the limit,
    // which would otherwise cost one more frame.
    if (settings.stopAfterGameSeconds > 0.0 && Time::TimeAsDouble() - startGame >= settings.stopAfterGameSeconds - 1e-9)
      break;
    double wall = std::chrono::duration<double>(clock::now() - start).count();
    if (settings.maxWallSeconds > 0.0 && wall >= settings.maxWallSeconds) break;
    if (beforeFrame && !beforeFrame()) break;

    float dt = kHeadlessFrameSeconds;
    if (!settings.headless) {
      auto now = clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    scene_.Frame(dt);
    ++stats.frames;
    if (afterFrame) afterFrame();
    if (stats.frames == 1)
      stats.firstFrameSeconds = std::chrono::duration<double>(clock::now() - settings.launched.value_or(start)).count();

    if (!settings.headless && Time::TargetFrameRate() > 0) {
      // The wait counts from the start of this frame, so its work is included: at 60 frames per
      // second, a frame that took 10 ms sleeps about 6.7 ms. If the time has already passed,
      // sleep_until returns at once.
      auto next = last + std::chrono::duration_cast<clock::duration>(
                             std::chrono::duration<double>(1.0 / Time::TargetFrameRate()));
      std::this_thread::sleep_until(next);
    }
  }
  stats.fixedSteps = Time::FixedStepCount() - firstFixed;
  stats.gameSeconds = Time::TimeAsDouble() - startGame;
  stats.wallSeconds = std::chrono::duration<double>(clock::now() - start).count();
  stats.storeCommits = Prefs::CommitCount() - firstCommits;
  stats.peakRssMb = PeakRssMb();
  return stats;
}

}  // namespace engine
