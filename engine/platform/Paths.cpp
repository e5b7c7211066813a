#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path gDataDir;
}

namespace {
// The folder without its trailing separator, so its parent is the folder above it.
std::filesystem::path Folder(const char* sdlPath) {
  std::filesystem::path dir = std::filesystem::path(sdlPath).lexically_normal();
  return dir.has_filename() ? dir : dir.parent_path();
}

// Earlier builds kept the data one folder deeper, in "Tumbra/tumbra" beside `dir`; a player's
// store there moves to `dir` (SDL has just made it, empty). If it cannot move, it is used where
// it is, so nothing is lost.
std::filesystem::path AdoptOldFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  const std::filesystem::path oldOrg = dir.parent_path() / "Tumbra";
  const std::filesystem::path old = oldOrg / dir.filename();
  if (!std::filesystem::is_directory(old, ec) || std::filesystem::equivalent(old, dir, ec)) return dir;
  if (!std::filesystem::is_empty(dir, ec) || ec) return dir;
  std::filesystem::remove(dir, ec);
  std::filesystem::rename(old, dir, ec);
  if (ec) {
    std::filesystem::create_directories(dir, ec);
    return old;
  }
  std::filesystem::remove(oldOrg, ec);  // only when nothing else is left in it
  return dir;
}
}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
  // No organisation folder: the game's data sits in the user's data folder as "tumbra".
  if (char* p = SDL_GetPrefPath("", "tumbra")) {
    std::filesystem::path dir = Folder(p);
    SDL_free(p);
    return AdoptOldFolder(dir);
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/tumbra";
}

void Paths::SetDataDir(const std::filesystem::path& dir) { gDataDir = dir; }

std::filesystem::path Paths::DataDir() {
  if (gDataDir.empty()) gDataDir = DefaultDataDir();
  return gDataDir;
}

std::filesystem::path Paths::CacheDir() {
  std::filesystem::path dir = DataDir() / "cache";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace engine
