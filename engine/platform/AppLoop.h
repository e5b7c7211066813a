#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Scene;

// Drives the scene's frames until the run is over. Headless runs step a fixed 1/60 s per frame
// as fast as the CPU allows; windowed runs use the real time between frames and pace themselves
// to the target frame rate.
class AppLoop {
 public:
  struct Settings {
    bool headless = true;
    double stopAfterGameSeconds = 0.0;  // 0: run until asked to quit
    // Real-time guard for headless runs whose game time stands still (a pause that nobody
    // lifts); 0 disables it.
    double maxWallSeconds = 0.0;
    // When the program started, for the start-up time; unset: when the run started.
    std::optional<std::chrono::steady_clock::time_point> launched;
  };
  struct Stats {
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    // Wall time from the launch to the end of the first frame, presented (afterFrame) included:
    // what a player waits for the menu to appear.
    double firstFrameSeconds = 0.0;
    int64_t storeCommits = 0;
    double peakRssMb = 0.0;
  };

  static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

  explicit AppLoop(Scene& scene) : scene_(scene) {}

  // Called once per frame before the scene's frame; returning false ends the run (window closed).
  std::function<bool()> beforeFrame;
  // Called after the scene's frame (presenting the window).
  std::function<void()> afterFrame;

  Stats Run(const Settings& settings);

  static void RequestQuit();
  static bool QuitRequested();
  static double PeakRssMb();
  // Ends the run cleanly on SIGINT and SIGTERM, so the store commits on the way out.
  static void InstallSignalHandlers();

 private:
  Scene& scene_;
};

}  // namespace engine
