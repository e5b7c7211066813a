#pragma once

namespace engine {

class Canvas;

// Something drawn over the world once it is finished (the UI). Overlays draw in ascending
// depth.
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(Canvas& canvas) = 0;
  virtual int OverlayDepth() const { return 0; }
};

}  // namespace engine
