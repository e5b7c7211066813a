#pragma once

#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Window;

namespace engine {

// The desktop window: resizable, high-DPI aware, SDL's accelerated renderer with vsync, or the
// software renderer where no accelerated one exists. Fullscreen is the desktop's resolution,
// so toggling it never changes the display mode.
class WindowBackend : public RenderTarget {
 public:
  WindowBackend(const std::string& title, int width = 1280, int height = 720);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  bool Accelerated() const { return accelerated_; }

  SDL_Renderer* Renderer() const override { return renderer_; }
  int PixelWidth() const override;
  int PixelHeight() const override;
  int PointWidth() const override;
  int PointHeight() const override;
  void Present() override;

  void ToggleFullscreen();
  bool IsFullscreen() const;
  SDL_Window* Window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  std::string error_;
};

}  // namespace engine
