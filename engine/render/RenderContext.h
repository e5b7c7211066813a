#pragma once

#include <SDL.h>

#include "engine/math/Vector3.h"

namespace engine {

class Atlas;
class Camera;
class Canvas;

// What a world renderer needs to draw itself.
struct RenderContext {
  Canvas& canvas;
  const Camera& camera;
  Atlas* atlas;  // may be null

  // A world point in canvas pixels (top-left origin, y down).
  SDL_FPoint Project(const Vector3& world) const;
  float PixelsPerUnit() const;
};

}  // namespace engine
