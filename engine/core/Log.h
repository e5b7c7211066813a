#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain diagnostic lines to stderr, also kept in a small buffer that tests read.
class Log {
 public:
  template <class... Parts>
  static void Info(const Parts&... parts) {
    Write("", Join(parts...));
  }
  // Details only a maintainer reading the log wants: kept with the other lines, but not echoed
  // to the console unless SetDebugEcho asks for it (TUMBRA_DEBUG_LOG=1 in the game).
  template <class... Parts>
  static void Debug(const Parts&... parts) {
    Write("debug: ", Join(parts...), debugEcho_);
  }
  template <class... Parts>
  static void Warning(const Parts&... parts) {
    Write("warning: ", Join(parts...));
  }
  template <class... Parts>
  static void Error(const Parts&... parts) {
    Write("error: ", Join(parts...));
  }

  static void SetEcho(bool toStderr);
  static void SetDebugEcho(bool toStderr) { debugEcho_ = toStderr; }
  static const std::vector<std::string>& Lines();
  static void ClearLines();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);  // lines holding it

 private:
  template <class... Parts>
  static std::string Join(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
  }
  static void Write(std::string_view prefix, const std::string& line, bool echo = true);
  static inline bool debugEcho_ = false;
};

}  // namespace engine
