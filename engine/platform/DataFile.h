#pragma once

#include <SDL_rwops.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The one way the game reads its shipped data (content, pictures, sounds, fonts): through SDL's
// RWops, which read a file on the desktop and, for a path relative to the data folder, an asset
// inside an Android package. Nothing here lists a folder, which a package cannot do: a folder
// of clips is read from the index the build wrote beside them.
class DataFile {
 public:
  // Null with `error` naming the file when it cannot be opened; the caller closes it (or hands
  // it to an SDL loader that does).
  static SDL_RWops* Open(const std::filesystem::path& file, std::string& error);
  // The whole file; false with `error` naming the file.
  static bool Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
  static bool Exists(const std::filesystem::path& file);
  // The file names an index lists, one a line (blank lines and lines starting with '#' skipped);
  // false with `error` naming the index when it cannot be read or names a file outside its folder.
  static bool ReadIndex(const std::filesystem::path& index, std::vector<std::string>& names, std::string& error);

  static constexpr const char* kIndexName = "index.txt";
};

}  // namespace engine
