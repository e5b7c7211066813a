#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The shopping pilot's finger: finds a button that is on the screen now and taps it where it is
// drawn, as finger events through the input system, so the tap takes the player's whole route
// (the UI root's hit test, the button's press and release, its click).
class PilotHands {
 public:
  // The active button called `name` under `under`, or null.
  static engine::Button* Find(engine::GameObject* under, const std::string& name);
  // Where a finger would go down on the button (screen pixels), when a touch there reaches it:
  // the button is active, its collider on and nothing drawn over its middle takes the touch.
  static std::optional<engine::Vector2> Spot(engine::Button* button);
  // What a touch at `screen` would go to: the button there, or null for nothing or another widget.
  static engine::Button* At(engine::GameObject* anyUi, engine::Vector2 screen);
  // The two halves of a tap at `screen`: each is handled at the next frame's start.
  static void Down(engine::Vector2 screen);
  static void Up(engine::Vector2 screen);
};
