#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Widget;
}

// The on-screen pad and buttons are for fingers and the mouse: once the player presses a key or
// a game controller they fade out of the way, and the next touch or click brings them back (a
// touch on a faded control still works). On a phone they always show.
class TouchControlsFade : public engine::Behaviour {
 public:
  std::vector<engine::Widget*> faded;  // scene; each fades with everything under it
  float fadeSeconds = 0.0f;            // content; from shown to gone
  bool alwaysShown = false;            // a phone's screen is its only controller

  // 1 shown, 0 faded out.
  float Shown() const { return shown_; }

  void Update() override;

 private:
  float shown_ = 1.0f;
};
