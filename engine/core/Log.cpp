/*
 * Every line passes through Write, which may echo it to stderr and keeps it in one shared buffer
 * that the queries scan.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
constexpr size_t kKeptLines = 2000;
bool gEcho = true;
// Built on first use, so logging during another file's static initialisation still finds a live
// vector.
std::vector<std::string>& Buffer() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void Log::SetEcho(bool toStderr) { gEcho = toStderr; }
const std::vector<std::string>& Log::Lines() { return Buffer(); }
void Log::ClearLines() { Buffer().clear(); }

bool Log::Contains(std::string_view fragment) {
  for (const auto& l : Buffer()) {
    if (l.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int Log::Count(std::string_view fragment) {
  int n = 0;
  for (const std::string& line : Lines()) n += line.find(fragment) != std::string::npos;
  return n;
}

void Log::Write(std::string_view prefix, const std::string& line, bool echo) {
  std::string full = std::string(prefix) + line;
  if (gEcho && echo) std::fprintf(stderr, "%s\n", full.c_str());
  auto& b = Buffer();
  // At 2000 lines the oldest 1000 go in one erase, so the shift isn't paid on every write.
  if (b.size() >= kKeptLines) b.erase(b.begin(), b.begin() + kKeptLines / 2);
  b.push_back(std::move(full));
}

}  // namespace engine
