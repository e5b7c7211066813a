#pragma once

#include "engine/platform/LinkOpener.h"

namespace engine {

// The desktop's opener: SDL_OpenURL, which on Linux starts xdg-open with the link as its one
// argument (no shell sees it) and on other desktops asks the system's own handler.
class SdlLinkOpener : public LinkOpener {
 public:
  bool Open(const std::string& url, std::string& error) override;
};

}  // namespace engine
