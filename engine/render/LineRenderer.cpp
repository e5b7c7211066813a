/*
 * Turns the line's points into canvas stroke points, measuring length in world space first so that
 * width and colour follow distance rather than point index.
 */
#include "engine/render/LineRenderer.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::Draw(const RenderContext& context) {
  if (positions.empty()) return;
  std::vector<Vector3> world(positions);
  if (!useWorldSpace) {
    for (Vector3& p : world) p = transform->TransformPoint(p);
  }
  float total = 0.0f;
  for (size_t i = 1; i < world.size(); ++i) total += Vector3::Distance(world[i - 1], world[i]);
  float ppu = context.PixelsPerUnit();
  std::vector<StrokePoint> stroke;
  stroke.reserve(world.size());
  float along = 0.0f;
  for (size_t i = 0; i < world.size(); ++i) {
    if (i > 0) along += Vector3::Distance(world[i - 1], world[i]);
    // Points at 0, 1 and 4 units along get t = 0, 0.25 and 1. When all points coincide the length
    // is zero, and the start width and colour are used.
    float t = total > 0.0f ? along / total : 0.0f;
    float width = (startWidth + (endWidth - startWidth) * t) * ppu;
    stroke.push_back({context.Project(world[i]), width, Canvas::ToSdl(Color::Lerp(startColor, endColor, t))});
  }
  context.canvas.Stroke(stroke, roundCaps, roundJoins);
}

}  // namespace engine
