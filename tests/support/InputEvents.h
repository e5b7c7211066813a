#pragma once

#include <SDL.h>

#include <array>

namespace testing_support {

// The two SDL events of a key pressed and let go.
inline std::array<SDL_Event, 2> KeyStroke(SDL_Scancode key) {
  std::array<SDL_Event, 2> events{};
  for (int i = 0; i < 2; ++i) {
    events[i].type = i == 0 ? SDL_KEYDOWN : SDL_KEYUP;
    events[i].key.keysym.scancode = key;
    events[i].key.state = i == 0 ? SDL_PRESSED : SDL_RELEASED;
  }
  return events;
}

// The two SDL events of a gamepad button pressed and let go on gamepad `which`.
inline std::array<SDL_Event, 2> PadPress(SDL_GameControllerButton button, SDL_JoystickID which) {
  std::array<SDL_Event, 2> events{};
  for (int i = 0; i < 2; ++i) {
    events[i].type = i == 0 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    events[i].cbutton.which = which;
    events[i].cbutton.button = static_cast<Uint8>(button);
  }
  return events;
}

}  // namespace testing_support
