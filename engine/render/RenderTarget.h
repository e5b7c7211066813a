#pragma once

struct SDL_Renderer;

namespace engine {

// Where frames are drawn: a window or an offscreen surface. Sizes are in output pixels (the
// drawable size, which differs from the window size on high-DPI screens).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* Renderer() const = 0;
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Window size in the units of SDL's mouse events; equal to the pixel size offscreen.
  virtual int PointWidth() const { return PixelWidth(); }
  virtual int PointHeight() const { return PixelHeight(); }
  virtual void Present() {}
};

}  // namespace engine
