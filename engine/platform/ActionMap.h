#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class InputSystem;

// Named buttons and axes over keys and gamepads, read by the game's controls. Buttons are held
// while any of their keys, pad buttons or triggers is down; axes give -1..1, the strongest of
// their bindings (two opposite keys together cancel).
class ActionMap {
 public:
  // The actions of the standard set.
  static constexpr const char* kMove = "move";  // axis: -1 screen-left … +1 screen-right
  static constexpr const char* kJump = "jump";
  static constexpr const char* kAttack = "attack";
  static constexpr const char* kPowerUp1 = "power1";
  static constexpr const char* kPowerUp2 = "power2";
  static constexpr const char* kPowerUp3 = "power3";
  static constexpr const char* kPause = "pause";

  // Keyboard (arrows and WASD, space, J/K, 1–3, Escape/P) and gamepad (left stick and pad,
  // A, X and the right trigger, the shoulders and Y, Start).
  static ActionMap Defaults();

  void BindKey(const std::string& action, SDL_Scancode key);
  void BindButton(const std::string& action, SDL_GameControllerButton button);
  void BindTrigger(const std::string& action, SDL_GameControllerAxis trigger);
  void BindAxisKeys(const std::string& axis, SDL_Scancode negative, SDL_Scancode positive);
  void BindAxisButtons(const std::string& axis, SDL_GameControllerButton negative, SDL_GameControllerButton positive);
  void BindAxis(const std::string& axis, SDL_GameControllerAxis padAxis);
  void Clear();

  // Called by the input system after each frame's events.
  void Update(const InputSystem& input);

  bool Held(std::string_view action) const;
  bool Pressed(std::string_view action) const;   // went down this frame
  bool Released(std::string_view action) const;  // went up this frame
  float Axis(std::string_view axis) const;

 private:
  struct Button {
    std::vector<SDL_Scancode> keys;
    std::vector<SDL_GameControllerButton> buttons;
    std::vector<SDL_GameControllerAxis> triggers;
    bool held = false, pressed = false, released = false;
  };
  struct AxisBinding {
    std::vector<std::pair<SDL_Scancode, SDL_Scancode>> keys;
    std::vector<std::pair<SDL_GameControllerButton, SDL_GameControllerButton>> buttons;
    std::vector<SDL_GameControllerAxis> padAxes;
    float value = 0.0f;
  };
  const Button* FindButton(std::string_view action) const;

  std::unordered_map<std::string, Button> buttons_;
  std::unordered_map<std::string, AxisBinding> axes_;
};

}  // namespace engine
