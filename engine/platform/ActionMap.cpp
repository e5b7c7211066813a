#include "engine/platform/ActionMap.h"

#include <cmath>

#include "engine/platform/InputSystem.h"

namespace engine {

namespace {
constexpr float kTriggerThreshold = 0.5f;
}

ActionMap ActionMap::Defaults() {
  ActionMap m;
  m.BindAxisKeys(kMove, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT);
  m.BindAxisKeys(kMove, SDL_SCANCODE_A, SDL_SCANCODE_D);
  m.BindAxis(kMove, SDL_CONTROLLER_AXIS_LEFTX);
  m.BindAxisButtons(kMove, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  struct Key {
    const char* action;
    SDL_Scancode key;
  };
  for (Key k : {Key{kJump, SDL_SCANCODE_SPACE}, Key{kJump, SDL_SCANCODE_W}, Key{kJump, SDL_SCANCODE_UP},
                Key{kAttack, SDL_SCANCODE_J}, Key{kAttack, SDL_SCANCODE_K}, Key{kAttack, SDL_SCANCODE_LCTRL},
                Key{kPowerUp1, SDL_SCANCODE_1}, Key{kPowerUp2, SDL_SCANCODE_2}, Key{kPowerUp3, SDL_SCANCODE_3},
                Key{kPause, SDL_SCANCODE_ESCAPE}, Key{kPause, SDL_SCANCODE_P}})
    m.BindKey(k.action, k.key);
  struct Pad {
    const char* action;
    SDL_GameControllerButton button;
  };
  for (Pad p : {Pad{kJump, SDL_CONTROLLER_BUTTON_A}, Pad{kAttack, SDL_CONTROLLER_BUTTON_X},
                Pad{kPowerUp1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, Pad{kPowerUp2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                Pad{kPowerUp3, SDL_CONTROLLER_BUTTON_Y}, Pad{kPause, SDL_CONTROLLER_BUTTON_START}})
    m.BindButton(p.action, p.button);
  m.BindTrigger(kAttack, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  return m;
}

void ActionMap::BindKey(const std::string& action, SDL_Scancode key) { buttons_[action].keys.push_back(key); }

void ActionMap::BindButton(const std::string& action, SDL_GameControllerButton button) {
  buttons_[action].buttons.push_back(button);
}

void ActionMap::BindTrigger(const std::string& action, SDL_GameControllerAxis trigger) {
  buttons_[action].triggers.push_back(trigger);
}

void ActionMap::BindAxisKeys(const std::string& axis, SDL_Scancode negative, SDL_Scancode positive) {
  axes_[axis].keys.emplace_back(negative, positive);
}

void ActionMap::BindAxisButtons(const std::string& axis, SDL_GameControllerButton negative,
                                SDL_GameControllerButton positive) {
  axes_[axis].buttons.emplace_back(negative, positive);
}

void ActionMap::BindAxis(const std::string& axis, SDL_GameControllerAxis padAxis) {
  axes_[axis].padAxes.push_back(padAxis);
}

void ActionMap::Clear() {
  buttons_.clear();
  axes_.clear();
}

void ActionMap::Update(const InputSystem& input) {
  for (auto& [name, b] : buttons_) {
    bool wasHeld = b.held, wentDown = false;
    b.held = false;
    for (SDL_Scancode k : b.keys) {
      b.held = b.held || input.GetKey(k);
      wentDown = wentDown || input.GetKeyDown(k);
    }
    for (SDL_GameControllerButton p : b.buttons) {
      b.held = b.held || input.GamepadButton(p);
      wentDown = wentDown || input.GamepadButtonDown(p);
    }
    for (SDL_GameControllerAxis t : b.triggers) b.held = b.held || input.GamepadAxis(t) > kTriggerThreshold;
    // A tap that begins and ends between two frames still counts as a press and a release.
    b.pressed = wentDown || (b.held && !wasHeld);
    b.released = !b.held && (wasHeld || wentDown);
  }
  for (auto& [name, a] : axes_) {
    float best = 0.0f;
    auto offer = [&best](float v) {
      if (std::fabs(v) > std::fabs(best)) best = v;
    };
    for (auto [neg, pos] : a.keys) offer((input.GetKey(pos) ? 1.0f : 0.0f) - (input.GetKey(neg) ? 1.0f : 0.0f));
    for (auto [neg, pos] : a.buttons)
      offer((input.GamepadButton(pos) ? 1.0f : 0.0f) - (input.GamepadButton(neg) ? 1.0f : 0.0f));
    for (SDL_GameControllerAxis p : a.padAxes) offer(input.GamepadAxis(p));
    a.value = best;
  }
}

const ActionMap::Button* ActionMap::FindButton(std::string_view action) const {
  auto it = buttons_.find(std::string(action));
  return it == buttons_.end() ? nullptr : &it->second;
}

bool ActionMap::Held(std::string_view action) const {
  const Button* b = FindButton(action);
  return b && b->held;
}

bool ActionMap::Pressed(std::string_view action) const {
  const Button* b = FindButton(action);
  return b && b->pressed;
}

bool ActionMap::Released(std::string_view action) const {
  const Button* b = FindButton(action);
  return b && b->released;
}

float ActionMap::Axis(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  return it == axes_.end() ? 0.0f : it->second.value;
}

}  // namespace engine
