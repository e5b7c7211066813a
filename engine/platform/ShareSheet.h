#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The platform's share layer: hands a file, with a subject and a text, to whatever the player
// shares with. A phone build opens its share sheet; the desktop says where the file is.
class ShareSheet {
 public:
  ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;
  virtual ~ShareSheet() = default;

  // False with `error` set when the share could not be offered; callers carry on either way.
  virtual bool Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                     std::string& error) = 0;
};

}  // namespace engine
