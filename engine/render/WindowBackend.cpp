/*
 * Opens the window and its renderer, then answers size queries, presents frames and switches
 * fullscreen. The constructor does not throw: a failure leaves the renderer null and the reason in
 * error_, so Ok should be checked before drawing.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

WindowBackend::WindowBackend(const std::string& title, int width, int height) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  // SDL reads this hint when a texture is created, so it is set before a renderer exists to make
  // one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Recorded before the fallback, so a software renderer leaves it false.
  accelerated_ = renderer_ != nullptr;
  if (!renderer_) {
    Log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) error_ = std::string("cannot create a renderer: ") + SDL_GetError();
}

WindowBackend::~WindowBackend() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// Pixels can outnumber points on a high-DPI display: a window 1280 points wide may be 2560 pixels.
int WindowBackend::PixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int WindowBackend::PixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

int WindowBackend::PointWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int WindowBackend::PointHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

bool WindowBackend::IsFullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so either mode counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowBackend::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("cannot switch fullscreen: ", SDL_GetError());
}

}  // namespace engine
