/*
 * Fills a map of clips from a folder, then answers lookups by name. One bad file doesn't stop the
 * rest from loading.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = folder.string() + ": no such sound folder";
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the reported first error the same on each run.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& file : files) {
    std::string why;
    auto clip = AudioClip::Load(file, why);
    if (!clip) {
      if (ok) error = why;
      ok = false;
      continue;
    }
    // A name already present is replaced, so loading a second folder can override clips from the
    // first.
    clips_[clip->Name()] = clip;
  }
  return ok;
}

std::shared_ptr<AudioClip> AudioLibrary::Get(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // Static, so a missing name is reported once across all libraries.
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::Warning("no sound named \"", name, "\"");
  return nullptr;
}

}  // namespace engine
