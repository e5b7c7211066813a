#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Canceled };

// One pointer: the mouse's left button (id Touch::kMouseId) or a finger (ids 0, 1, 2 … in the
// order fingers went down, reused once lifted). Positions are output pixels from the
// bottom-left corner, y up, so they match Screen and the camera's screen points.
struct Touch {
  static constexpr int kMouseId = -1;

  int id = kMouseId;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 delta;  // since this touch's previous event
};

}  // namespace engine
