#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files: the save data folder (the user's data folder unless the command
// line names one) and its cache folder, the only other place the game writes to.
class Paths {
 public:
  static std::filesystem::path DefaultDataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  static std::filesystem::path DataDir();
  static std::filesystem::path CacheDir();  // created on demand
};

}  // namespace engine
