/*
 * Turns named actions and axes into per-frame state read from keys, pad buttons and pad axes.
 * Bindings come either straight from the Bind functions or from content through LoadButton and
 * LoadAxis, which look up SDL names, check each input against earlier claims and then call the
 * same Bind functions. Update polls the input system and stores the results beside the bindings;
 * the query functions at the end only read what the last Update stored, so Update must run before
 * they mean anything. Presses and releases also depend on the held state left by the previous
 * Update.
 */
#include "engine/platform/ActionMap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/platform/ContentNode.h"
#include "engine/platform/InputSystem.h"

namespace engine {

namespace {

// A trigger counts as held only above this value, not at it. Pressing and releasing share the
// level, so readings of 0.4, 0.6 and 0.4 over three updates give a press and then a release.
constexpr float kTriggerThreshold = 0.5f;

SDL_Scancode KeyNamed(const ContentNode& n) {
  std::string name = n.String();
  SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
  if (key == SDL_SCANCODE_UNKNOWN)
    n.Fail("\"" + name + "\" is not a key SDL knows (names such as \"Space\", \"Left Ctrl\", \"A\", \"1\")");
  return key;
}

SDL_GameControllerButton PadButtonNamed(const ContentNode& n) {
  std::string name = n.String();
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID)
    n.Fail("\"" + name + "\" is not a gamepad button SDL knows (names such as \"a\", \"start\", \"dpleft\")");
  return button;
}

SDL_GameControllerAxis PadAxisNamed(const ContentNode& n) {
  std::string name = n.String();
  // SDL reads "-leftx" as "leftx"; a sign here would promise a direction that is not kept.
  bool hasSign = !name.empty() && (name[0] == '+' || name[0] == '-');
  SDL_GameControllerAxis axis = hasSign ? SDL_CONTROLLER_AXIS_INVALID : SDL_GameControllerGetAxisFromString(name.c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID)
    n.Fail("\"" + name + "\" is not a gamepad axis SDL knows (names such as \"leftx\", \"righttrigger\")");
  return axis;
}

// The size is checked before either element is read, and each element goes to `named` as its own
// node, so a bad name is reported against that element and not the pair.
template <typename Named>
auto PairOf(const ContentNode& n, Named named) {
  if (!n.IsArray() || n.Size() != 2) n.Fail("must be a pair [negative, positive]");
  return std::pair{named(n[0]), named(n[1])};
}

// Every member must be one of the entry's kinds of binding: a misspelt one would otherwise leave
// an action silently unbound.
void CheckKinds(const ContentNode& entry, std::initializer_list<std::string_view> kinds) {
  for (const std::string& key : entry.Keys()) {
    if (std::find(kinds.begin(), kinds.end(), key) != kinds.end()) continue;
    std::string list;
    for (std::string_view k : kinds) list += (list.empty() ? "" : ", ") + std::string(k);
    // Failing on the member's own node makes the error point at the misspelt name, with the
    // accepted kinds listed after it.
    entry[key].Fail("is not a kind of binding (" + list + ")");
  }
}

// A kind that is absent is simply skipped; whether the entry binds anything at all is checked by
// the callers once every kind has been read.
template <typename Read>
void EachIn(const ContentNode& entry, const char* kind, Read read) {
  if (!entry.Has(kind)) return;
  ContentNode list = entry[kind];
  for (size_t i = 0; i < list.Size(); ++i) read(list[i]);
}

}  // namespace

// The first binding creates the action and later ones add alternatives to it. Binding directly
// like this records no claim, so only inputs loaded from content are checked for conflicts.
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
  // The claims must go with the bindings, or reloading would clash with actions that no longer
  // exist.
  owners_.clear();
}

// A key, pad button or pad axis does one thing in the map: bound to two actions, one press would
// jump and pause at once, or one of them would never be reachable alone.
void ActionMap::Claim(Input kind, int code, const Owner& claim, const ContentNode& field) {
  // One input can have several claims, since different contexts may each use it, so all of them
  // are compared.
  auto [first, last] = owners_.equal_range({kind, code});
  for (auto it = first; it != last; ++it) {
    const Owner& held = it->second;
    // An empty context overlaps every other. Space may be "jump" in one named context and
    // "confirm" in another, but if either had no context the two would clash.
    bool sameMoment = held.context.empty() || claim.context.empty() || held.context == claim.context;
    if (held.action == claim.action || !sameMoment) continue;
    field.Fail("is already bound to \"" + held.action + "\" (" + held.field + "); one key or pad button does one thing");
  }
  owners_.emplace(std::pair{kind, code}, claim);
}

void ActionMap::LoadButton(const std::string& action, const ContentNode& node, std::string_view context) {
  // The path is stored with the claim so that a later conflict can name the field that took the
  // input first.
  auto claim = [&](Input kind, int code, const ContentNode& n) { Claim(kind, code, {action, std::string(context), n.Path()}, n); };
  CheckKinds(node, {"keys", "padButtons", "triggers"});
  Button read;
  EachIn(node, "keys", [&](const ContentNode& n) {
    read.keys.push_back(KeyNamed(n));
    claim(Input::Key, read.keys.back(), n);
  });
  EachIn(node, "padButtons", [&](const ContentNode& n) {
    read.buttons.push_back(PadButtonNamed(n));
    claim(Input::PadButton, read.buttons.back(), n);
  });
  EachIn(node, "triggers", [&](const ContentNode& n) {
    read.triggers.push_back(PadAxisNamed(n));
    claim(Input::PadAxis, read.triggers.back(), n);
  });
  // Also reached when the kinds are present but their lists are empty.
  if (read.keys.empty() && read.buttons.empty() && read.triggers.empty()) node.Fail("binds nothing");
  for (SDL_Scancode k : read.keys) BindKey(action, k);
  for (SDL_GameControllerButton b : read.buttons) BindButton(action, b);
  for (SDL_GameControllerAxis t : read.triggers) BindTrigger(action, t);
}

void ActionMap::LoadAxis(const std::string& axis, const ContentNode& node, std::string_view context) {
  // Axes claim from the same table as buttons, so a pad axis used as a trigger by one action
  // cannot also drive a differently named axis in an overlapping context.
  auto claim = [&](Input kind, int code, const ContentNode& n) { Claim(kind, code, {axis, std::string(context), n.Path()}, n); };
  CheckKinds(node, {"keys", "padButtons", "padAxes"});
  AxisBinding read;
  EachIn(node, "keys", [&](const ContentNode& n) {
    read.keys.push_back(PairOf(n, KeyNamed));
    // The two ends are claimed separately, so a conflict is reported on the end that causes it.
    claim(Input::Key, read.keys.back().first, n[0]);
    claim(Input::Key, read.keys.back().second, n[1]);
  });
  EachIn(node, "padButtons", [&](const ContentNode& n) {
    read.buttons.push_back(PairOf(n, PadButtonNamed));
    claim(Input::PadButton, read.buttons.back().first, n[0]);
    claim(Input::PadButton, read.buttons.back().second, n[1]);
  });
  EachIn(node, "padAxes", [&](const ContentNode& n) {
    read.padAxes.push_back(PadAxisNamed(n));
    claim(Input::PadAxis, read.padAxes.back(), n);
  });
  if (read.keys.empty() && read.buttons.empty() && read.padAxes.empty()) node.Fail("binds nothing");
  for (auto [neg, pos] : read.keys) BindAxisKeys(axis, neg, pos);
  for (auto [neg, pos] : read.buttons) BindAxisButtons(axis, neg, pos);
  for (SDL_GameControllerAxis p : read.padAxes) BindAxis(axis, p);
}

void ActionMap::Update(const InputSystem& input) {
  // With a pad chosen, only that pad is read; otherwise the input system's overloads without a pad
  // decide.
  auto padButton = [&](SDL_GameControllerButton b) { return pad_ ? input.GamepadButton(*pad_, b) : input.GamepadButton(b); };
  auto padDown = [&](SDL_GameControllerButton b) {
    return pad_ ? input.GamepadButtonDown(*pad_, b) : input.GamepadButtonDown(b);
  };
  auto padAxis = [&](SDL_GameControllerAxis a) { return pad_ ? input.GamepadAxis(*pad_, a) : input.GamepadAxis(a); };
  for (auto& [name, b] : buttons_) {
    // Last update's state has to be saved before it is cleared, as the edges below are worked out
    // from it.
    bool wasHeld = b.held, wentDown = false;
    b.held = false;
    for (SDL_Scancode k : b.keys) {
      b.held = b.held || input.GetKey(k);
      // A second key going down while the first is still held counts as a new press.
      wentDown = wentDown || input.GetKeyDown(k);
    }
    for (SDL_GameControllerButton p : b.buttons) {
      b.held = b.held || padButton(p);
      wentDown = wentDown || padDown(p);
    }
    // Triggers supply no down event here, so their presses come only from the change in held
    // state.
    for (SDL_GameControllerAxis t : b.triggers) b.held = b.held || padAxis(t) > kTriggerThreshold;
    // A tap that begins and ends between two frames still counts as a press and a release.
    b.pressed = wentDown || (b.held && !wasHeld);
    b.released = !b.held && (wasHeld || wentDown);
  }
  for (auto& [name, a] : axes_) {
    float best = 0.0f;
    auto offer = [&best](float v) {
      // The strongest source wins and sources are not added up: a key at 1 beats a stick at -0.4.
      // On a tie the earlier one stays, in the order keys, buttons, pad axes.
      if (std::fabs(v) > std::fabs(best)) best = v;
    };
    // Both ends held together give 0, which leaves the other sources free to decide.
    for (auto [neg, pos] : a.keys) offer((input.GetKey(pos) ? 1.0f : 0.0f) - (input.GetKey(neg) ? 1.0f : 0.0f));
    for (auto [neg, pos] : a.buttons)
      offer((padButton(pos) ? 1.0f : 0.0f) - (padButton(neg) ? 1.0f : 0.0f));
    for (SDL_GameControllerAxis p : a.padAxes) offer(padAxis(p));
    a.value = best;
    a.pressed = 0;
    for (auto [neg, pos] : a.keys) a.pressed += (input.GetKeyDown(pos) ? 1 : 0) - (input.GetKeyDown(neg) ? 1 : 0);
    for (auto [neg, pos] : a.buttons) a.pressed += (padDown(pos) ? 1 : 0) - (padDown(neg) ? 1 : 0);
    // Reduced to a direction: two positive presses and one negative in the same frame sum to 1,
    // while one of each cancel to 0.
    a.pressed = a.pressed > 0 ? 1 : a.pressed < 0 ? -1 : 0;
  }
}

// Null for a name with no bindings, which the three queries below report as false.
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

// An unknown axis reads 0, the same as one at rest.
float ActionMap::Axis(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  return it == axes_.end() ? 0.0f : it->second.value;
}

int ActionMap::AxisPressed(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  return it == axes_.end() ? 0 : it->second.pressed;
}

}  // namespace engine
