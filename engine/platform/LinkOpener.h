#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Opens a link with whatever the platform hands links to: a browser for a web page, the file
// manager for a folder. A phone build answers with its own intents.
class LinkOpener {
 public:
  LinkOpener() = default;
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;
  virtual ~LinkOpener() = default;

  // False with `error` set when nothing could take the link; callers carry on either way.
  virtual bool Open(const std::string& url, std::string& error) = 0;

  // A file:// URL for a local path, made absolute, every byte outside the unreserved set and '/'
  // percent-encoded: a space or a '#' in a folder name must reach the opener as part of the path.
  static std::string FileUrl(const std::filesystem::path& path);
};

}  // namespace engine
