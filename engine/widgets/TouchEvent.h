#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A touch as a widget sees it. Positions are in the UI's reference units (origin at the screen
// centre, y up); `screenPosition` is in output pixels from the bottom-left corner.
struct TouchEvent {
  int touchId = -1;
  Vector2 screenPosition;
  Vector2 position;
  Vector2 delta;  // reference units since the touch's previous event
  bool* moved = nullptr;

  // A moved touch gives no click when it ends. The UI marks touches that travel past its drag
  // threshold itself; a widget that follows the finger (a pad) marks them at once.
  void MarkMoved() const {
    if (moved) *moved = true;
  }
  bool Moved() const { return moved && *moved; }
};

}  // namespace engine
