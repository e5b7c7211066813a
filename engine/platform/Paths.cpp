/*
 * Keeps one data folder for the whole process, worked out on first use if none was set, with the
 * cache folder inside it.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path gDataDir;
}

std::filesystem::path Paths::DefaultDataDir() {
  if (char* p = SDL_GetPrefPath("Tumbra", "tumbra")) {
    std::filesystem::path dir(p);
    // SDL allocated the string, so SDL must free it, after the path has copied it.
    SDL_free(p);
    return dir;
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
