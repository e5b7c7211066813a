/*
 * Passes the link to SDL and turns a failure into a message with SDL's reason.
 */
#include "engine/platform/SdlLinkOpener.h"

#include <SDL.h>

namespace engine {

bool SdlLinkOpener::Open(const std::string& url, std::string& error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  error = std::string("cannot open ") + url + ": " + SDL_GetError();
  return false;
}

}  // namespace engine
