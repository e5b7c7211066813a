/*
 * Works out which folder holds the game's data and keeps it in one process-wide path. Locate
 * builds the candidates from the executable's folder or the environment, tests them for the marker
 * and stores the first match, onto which Path then joins file names. Locate or Set has to run
 * first on the desktop, because until then Path hands relative paths back unchanged.
 */
#include "engine/platform/DataRoot.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/DataFile.h"

namespace engine {

namespace {
// Held in a function so that a static initialiser elsewhere (a test program's) may set it first.
std::filesystem::path& Kept() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path ExecutableDir() {
  char* base = SDL_GetBasePath();  // with its trailing separator
  if (!base) return {};
  // The trailing separator counts as an empty file name, so parent_path only strips it:
  // "/usr/bin/" gives "/usr/bin", and the parent taken in Candidates is then the folder above.
  std::filesystem::path dir = std::filesystem::path(base).parent_path();
  SDL_free(base);
  return dir;
}
}  // namespace

std::vector<std::filesystem::path> DataRoot::Candidates(const std::filesystem::path& executableDir,
                                                        const std::string& overrideDir) {
  if (!overrideDir.empty()) return {std::filesystem::path(overrideDir)};
  if (executableDir.empty()) return {};
  // For /usr/bin this tries /usr/bin, then /usr/share/tumbra.
  return {executableDir, (executableDir.parent_path() / kInstalledFolder).lexically_normal()};
}

std::optional<std::filesystem::path> DataRoot::Find(const std::vector<std::filesystem::path>& candidates,
                                                    const std::filesystem::path& marker, std::string& error) {
  for (const auto& dir : candidates) {
    if (DataFile::Exists(dir / marker)) return dir;
  }
  std::string looked;
  for (const auto& dir : candidates) looked += (looked.empty() ? "" : ", ") + dir.string();
  if (looked.empty()) looked = "nowhere (the executable's folder is unknown)";
  error = "the game's data (" + marker.string() + ") was not found; looked in " + looked +
          ". Set " + kEnvironment + " to the folder that holds it.";
  return std::nullopt;
}

bool DataRoot::Locate(const std::filesystem::path& marker, std::string& error) {
#if defined(__ANDROID__)
  // The package's assets: SDL reads a relative path from inside the package.
  (void)marker;
  (void)error;
  Kept().clear();
  return true;
#else
  const char* env = std::getenv(kEnvironment);
  auto found = Find(Candidates(ExecutableDir(), env ? env : ""), marker, error);
  if (!found) return false;
  // Made absolute so that a later change of the working directory does not move the data.
  Kept() = std::filesystem::absolute(*found).lexically_normal();
  return true;
#endif
}

const std::filesystem::path& DataRoot::Dir() { return Kept(); }

void DataRoot::Set(const std::filesystem::path& dir) { Kept() = dir; }

std::filesystem::path DataRoot::Path(const std::filesystem::path& relative) {
  return Kept().empty() ? relative : Kept() / relative;
}

}  // namespace engine
