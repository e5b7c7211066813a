#pragma once

#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace engine {

// SDL's software renderer on an RGBA surface: frames without a display (headless runs, tests,
// benchmarks). Needs no video subsystem.
class OffscreenBackend : public RenderTarget {
 public:
  OffscreenBackend(int width = 1280, int height = 720);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }

  SDL_Renderer* Renderer() const override { return renderer_; }
  int PixelWidth() const override { return width_; }
  int PixelHeight() const override { return height_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace engine
