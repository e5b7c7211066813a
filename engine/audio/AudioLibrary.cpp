/*
 * Turns a folder's index into a map of clips that lookups by name then share.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace engine {

bool AudioLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::string> names;
  if (!DataFile::ReadIndex(folder / DataFile::kIndexName, names, error)) {
    error = folder.string() + ": no such sound folder, or its index cannot be read (" + error + ")";
    return false;
  }
  // Sorting makes the first error independent of the index's order; of two files with the same
  // stem, the later one replaces the earlier.
  std::sort(names.begin(), names.end());
  bool ok = true;
  for (const auto& name : names) {
    std::string why;
    auto clip = AudioClip::Load(folder / name, why);
    if (!clip) {
      if (ok) error = why;
      ok = false;
      continue;
    }
    clips_[clip->Name()] = clip;
  }
  return ok;
}

std::shared_ptr<AudioClip> AudioLibrary::Get(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // The set is shared by every library, so a missing name warns once per run whichever library is
  // asked.
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::Warning("no sound named \"", name, "\"");
  return nullptr;
}

}  // namespace engine
