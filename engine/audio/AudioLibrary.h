#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// The clips of one folder, by file name without extension ("hit" for hit.wav).
class AudioLibrary {
 public:
  // Loads every clip the folder's index (index.txt, written when the clips were made) lists: a
  // folder is never listed at run time, which an Android package's assets cannot do. Returns
  // false with `error` naming the folder or the first bad file; clips that loaded stay available.
  bool LoadFolder(const std::filesystem::path& folder, std::string& error);
  // Null (and a warning the first time) for a name that was not loaded.
  std::shared_ptr<AudioClip> Get(const std::string& name) const;
  size_t Count() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace engine
