#include "engine/platform/LinkOpener.h"

#include <cctype>

namespace engine {

std::string LinkOpener::FileUrl(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // A path that can't be made absolute is used as given.
  std::string raw = (ec ? path : absolute).generic_string();
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = "file://";
  if (raw.empty() || raw.front() != '/') url += '/';  // a drive letter still needs the root
  for (unsigned char c : raw) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += static_cast<char>(c);
    } else {
      // Two hex digits, high half first: a space (0x20) becomes %20.
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

}  // namespace engine
