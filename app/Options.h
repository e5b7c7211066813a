#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command line.
struct Options {
  bool headless = false;
  bool help = false;
  std::optional<double> seconds;  // game seconds to run; headless runs default to 10
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string statsFile;
  bool autoplay = false;  // the player's slot and the menus play themselves
  bool dev = false;       // developer keys (H, O)
  std::string screenshotFile;  // PNG of the last frame, written at exit
  int width = 1280, height = 720;  // the window's first size, or the headless picture's
  std::optional<int> startLevel;  // developer option: quick play starts at this level (0 = "Level 1")
  std::string screen;             // developer option: the menu screen opened once the menu is up
  std::string versusDemo;         // developer option: a stage of local versus, played by itself

  static constexpr double kHeadlessDefaultSeconds = 10.0;
  // A year of game time: beyond it the clock and the frame counts lose the precision they need.
  static constexpr double kMaxSeconds = 365.0 * 24 * 3600;
  static constexpr uint64_t kMinSide = 320, kMaxSide = 8192;  // pixels

  // Parses argv; on failure returns nullopt and sets `error`.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
