/*
 * Pairs a pixel surface with a software renderer drawing into it; a failure in either step leaves
 * the renderer null and the reason in error_.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot create the offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
}

OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
