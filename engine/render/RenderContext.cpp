/*
 * Converts world positions and lengths to canvas pixels through the camera, flipping y because its
 * screen points count up from the bottom.
 */
#include "engine/render/RenderContext.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine {

SDL_FPoint RenderContext::Project(const Vector3& world) const {
  Vector3 s = camera.WorldToScreenPoint(world, canvas.Width(), canvas.Height());
  return {s.x, static_cast<float>(canvas.Height()) - s.y};
}

float RenderContext::PixelsPerUnit() const { return camera.PixelsPerUnit(canvas.Height()); }

}  // namespace engine
