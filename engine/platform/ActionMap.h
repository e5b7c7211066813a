#pragma once

#include <SDL.h>

#include <optional>
#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ContentNode;
class InputSystem;

// Named buttons and axes over keys and gamepads, read by the game's controls. Buttons are held
// while any of their keys, pad buttons or triggers is down; axes give -1..1, the strongest of
// their bindings (two opposite keys together cancel). The names and bindings are the game's.
class ActionMap {
 public:
  void BindKey(const std::string& action, SDL_Scancode key);
  void BindButton(const std::string& action, SDL_GameControllerButton button);
  void BindTrigger(const std::string& action, SDL_GameControllerAxis trigger);
  void BindAxisKeys(const std::string& axis, SDL_Scancode negative, SDL_Scancode positive);
  void BindAxisButtons(const std::string& axis, SDL_GameControllerButton negative, SDL_GameControllerButton positive);
  void BindAxis(const std::string& axis, SDL_GameControllerAxis padAxis);
  void Clear();
  // Pad bindings read the pad with this joystick instance id alone; none (the default) reads
  // every pad, the strongest of them.
  void OnlyPad(std::optional<SDL_JoystickID> pad) { pad_ = pad; }
  std::optional<SDL_JoystickID> Pad() const { return pad_; }

  // Binding from content, with keys, pad buttons and pad axes named as SDL names them
  // (SDL_GetScancodeFromName: "Space", "Left Ctrl"; SDL_GameControllerGetButtonFromString: "a",
  // "start"; SDL_GameControllerGetAxisFromString: "leftx", "righttrigger"). A button is
  //   {"keys": [...], "padButtons": [...], "triggers": [...]}   (triggers: held past half way)
  // and an axis is
  //   {"keys": [[negative, positive], ...], "padButtons": [[negative, positive], ...], "padAxes": [...]}
  // with any of the members left out. A name SDL does not know, a member of another kind, an
  // entry that binds nothing, or a key, pad button or pad axis another action of this map holds
  // already is a ContentError naming the field. A context names when an action is read (a join
  // screen's keys, a fight's): actions of two different contexts may share an input, since no
  // moment reads both; an action without a context is read at every moment and shares none.
  void LoadButton(const std::string& action, const ContentNode& node, std::string_view context = {});
  void LoadAxis(const std::string& axis, const ContentNode& node, std::string_view context = {});

  // Called by the input system after each frame's events.
  void Update(const InputSystem& input);

  bool Held(std::string_view action) const;
  bool Pressed(std::string_view action) const;   // went down this frame
  bool Released(std::string_view action) const;  // went up this frame
  float Axis(std::string_view axis) const;
  // +1 or -1 when a key or pad button of that side of the axis went down this frame (a tap that
  // begins and ends between two frames too), else 0. Sticks are not counted.
  int AxisPressed(std::string_view axis) const;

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
    int pressed = 0;
  };
  const Button* FindButton(std::string_view action) const;
  enum class Input { Key, PadButton, PadAxis };
  struct Owner {
    std::string action;
    std::string context;
    std::string field;
  };
  void Claim(Input kind, int code, const Owner& claim, const ContentNode& field);

  std::unordered_map<std::string, Button> buttons_;
  std::unordered_map<std::string, AxisBinding> axes_;
  std::optional<SDL_JoystickID> pad_;
  std::multimap<std::pair<Input, int>, Owner> owners_;  // what content bound each input to
};

}  // namespace engine
