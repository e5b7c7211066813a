#pragma once

// What the fuzz targets share: the check that stops a run at a broken rule, and the private
// folders their inputs are written into.
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

namespace fs = std::filesystem;

// A broken rule: libFuzzer reports the trap as a crash and keeps the input.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

inline std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void Write(const fs::path& file, const void* data, size_t size) {
  std::ofstream(file, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Write(const fs::path& file, const std::string& text) { Write(file, text.data(), text.size()); }

// An empty folder of this process's own under `base`, named after the target. The log stops
// echoing: the errors the inputs provoke are expected by the thousand.
inline fs::path PrivateDir(const std::string& target, const fs::path& base = fs::temp_directory_path()) {
  engine::Log::SetEcho(false);
  fs::path dir = base / ("tumbra-" + target + "-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A private copy of the shipped content, so an input replaces one file (a path under the content
// folder) and the others are the real ones; Restore puts the shipped file back.
struct ContentCopy {
  fs::path dir;
  std::map<std::string, std::string> originals;

  template <size_t N>
  ContentCopy(const std::string& target, const char* const (&files)[N]) : dir(PrivateDir(target)) {
    fs::copy(TUMBRA_CONTENT_DIR, dir, fs::copy_options::recursive);
    for (const char* f : files) originals[f] = Read(dir / f);
  }
  void Replace(const std::string& file, const uint8_t* data, size_t size) { Write(dir / file, data, size); }
  void Restore(const std::string& file) { Write(dir / file, originals.at(file)); }
};

}  // namespace fuzz
