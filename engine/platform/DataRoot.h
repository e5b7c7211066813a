#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's shipped data lives, found at run time so that no path of the machine that
// built it is compiled in: the folder TUMBRA_DATA names, else beside the executable (the build
// tree), else <prefix>/share/tumbra for an executable in <prefix>/bin (an installed game). In an
// Android package the data are the package's assets, reached by paths relative to nothing.
class DataRoot {
 public:
  static constexpr const char* kEnvironment = "TUMBRA_DATA";
  static constexpr const char* kInstalledFolder = "share/tumbra";

  // The folders tried, in order, for an executable in `executableDir`; `overrideDir` (the
  // variable's value) replaces them all when not empty.
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableDir,
                                                       const std::string& overrideDir);
  // The first candidate holding `marker` (a file every data folder has, relative to it). With
  // none, nullopt and `error` saying where it looked.
  static std::optional<std::filesystem::path> Find(const std::vector<std::filesystem::path>& candidates,
                                                   const std::filesystem::path& marker, std::string& error);
  // Finds the data of the running program and keeps it for Dir(); false with `error` saying
  // where it looked.
  static bool Locate(const std::filesystem::path& marker, std::string& error);
  // The folder Locate found (or Set gave); empty before (and in an Android package, where the
  // assets' paths are relative).
  static const std::filesystem::path& Dir();
  static void Set(const std::filesystem::path& dir);
  // `relative` inside the data folder.
  static std::filesystem::path Path(const std::filesystem::path& relative);
};

}  // namespace engine
