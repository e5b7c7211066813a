#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick line through its points, with round caps and joins; width and colour blend from the
// start to the end along the line's length.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;  // world space unless useWorldSpace is false
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::White(), endColor = Color::White();
  bool roundCaps = true, roundJoins = true;

  void SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPosition(int index, const Vector3& p);
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(const Color& c) { startColor = endColor = c; }

  void Draw(const RenderContext& context) override;
};

}  // namespace engine
