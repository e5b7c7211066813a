#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

// The two points of a beam's line (and of its glow, when it has one).
class LaserBeamLine {
 public:
  static void Draw(engine::LineRenderer* beam, engine::LineRenderer* glow, const engine::Vector3& from,
                   const engine::Vector3& to);
};
