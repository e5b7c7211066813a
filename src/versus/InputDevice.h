#pragma once

#include <SDL.h>

#include <string>

// What a versus player plays with: one half of the keyboard or one game controller (by its SDL
// joystick instance id, which stays the same while the pad is plugged in).
struct InputDevice {
  enum class Kind { None, KeyboardLeft, KeyboardRight, Pad };
  Kind kind = Kind::None;
  SDL_JoystickID pad = -1;  // for Kind::Pad

  static InputDevice Left() { return {Kind::KeyboardLeft, -1}; }
  static InputDevice Right() { return {Kind::KeyboardRight, -1}; }
  static InputDevice Gamepad(SDL_JoystickID id) { return {Kind::Pad, id}; }
  bool IsPad() const { return kind == Kind::Pad; }
  bool operator==(const InputDevice& o) const { return kind == o.kind && (kind != Kind::Pad || pad == o.pad); }
};
