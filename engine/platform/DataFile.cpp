/*
 * Reads files whole through SDL's file streams and reports failures as a text with the file's
 * name. Read loops over the stream that Open returns and then compares the byte count with the
 * reported size; ReadIndex splits what Read delivers into file names.
 */
#include "engine/platform/DataFile.h"

#include <SDL.h>

#include <limits>
#include <sstream>

namespace engine {

// The caller owns the stream and has to close it; on null, error is set.
SDL_RWops* DataFile::Open(const std::filesystem::path& file, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) error = file.string() + ": cannot be read (" + SDL_GetError() + ")";
  return rw;
}

bool DataFile::Read(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  SDL_RWops* rw = Open(file, error);
  if (!rw) return false;
  // A folder opens as a file on Linux and then fails to read; its size reads as -1 or huge.
  Sint64 size = SDL_RWsize(rw);
  bytes.clear();
  // Only saves reallocations; the loop below reads until nothing more comes, whatever the size
  // said.
  if (size > 0 && size < std::numeric_limits<int32_t>::max()) bytes.reserve(static_cast<size_t>(size));
  char chunk[16384];
  for (;;) {
    size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  // Catches a read that stopped early, such as 60 bytes of 100. An empty file, size 0, succeeds,
  // and so does a stream of unknown size that delivered something.
  bool failed = size > 0 && bytes.size() != static_cast<size_t>(size);
  SDL_RWclose(rw);
  if (failed || (size < 0 && bytes.empty())) {
    error = file.string() + ": cannot be read (" + SDL_GetError() + ")";
    return false;
  }
  return true;
}

bool DataFile::Exists(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    // Absence is an ordinary answer here, so SDL's error text is not left behind.
    SDL_ClearError();
    return false;
  }
  SDL_RWclose(rw);
  return true;
}

bool DataFile::ReadIndex(const std::filesystem::path& index, std::vector<std::string>& names, std::string& error) {
  std::string text;
  if (!Read(index, text, error)) return false;
  names.clear();
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Strips the rest of a CRLF line end first, so that a blank line in such a file is empty for
    // the next test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // One such entry fails the whole read; names then holds the entries before it.
    if (line.find('/') != std::string::npos || line.find('\\') != std::string::npos || line == "." || line == "..") {
      error = index.string() + ": \"" + line + "\" is not a file name in this folder";
      return false;
    }
    names.push_back(line);
  }
  return true;
}

}  // namespace engine
