/*
 * Turns SDL events into per-frame state that the game can query, and passes touches on as they
 * happen. BeginFrame clears last frame's edges, feeds polled and then injected events through
 * HandleEvent, and updates the action maps last, so they see the finished state. Mouse and fingers
 * meet in TouchEvent, which keeps the touch list, and Route, which remembers the receiver that
 * took a touch until it ends. When the lifecycle reports a pause, CancelEverything releases
 * whatever is held.
 */
#include "engine/platform/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/TouchReceiver.h"

namespace engine {

namespace {
constexpr float kStickDeadZone = 0.15f;
// Compared after PadValue has rescaled the stick, so the raw push needed is 0.15 + 0.5 * 0.85 =
// 0.575 of full travel.
constexpr float kPadPress = 0.5f;  // a stick pushed this far counts as a press of the pad

// Rescales what lies beyond the dead zone so the value rises from 0 without a jump and still
// reaches 1: raw 16384 is about 0.5, which becomes (0.5 - 0.15) / 0.85 = 0.41. The clamp is for
// -32768, which would come out just below -1.
float PadValue(Sint16 raw) {
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  float mag = std::fabs(v);
  if (mag < kStickDeadZone) return 0.0f;
  return std::copysign((mag - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}
}  // namespace

InputSystem::InputSystem() { current_ = this; }

InputSystem::~InputSystem() {
  for (auto& [id, pad] : pads_) {
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  }
  // A newer InputSystem may have taken over as the current one; it must stay registered.
  if (current_ == this) current_ = nullptr;
}

// Only a failed subsystem start returns false; an unreadable mapping file is logged and the pads
// run on SDL's own mappings.
bool InputSystem::StartControllers(const std::filesystem::path& mappingFile) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("game controllers are not available: ", SDL_GetError());
    return false;
  }
  // Pads already plugged in when the mappings arrive are remapped by SDL as they are added.
  std::string error;
  if (!mappingFile.empty() && DataFile::Exists(mappingFile)) {
    SDL_RWops* rw = DataFile::Open(mappingFile, error);
    // The 1 has SDL close the stream. With no stream the reason is in `error`, otherwise in
    // SDL_GetError.
    if (!rw || SDL_GameControllerAddMappingsFromRW(rw, 1) < 0)
      Log::Warning(mappingFile.string(), ": the pad mappings cannot be read (", rw ? SDL_GetError() : error, ")");
  }
  return true;
}

void InputSystem::BeginFrame() {
  // Only the edges are reset; keys_ and pad.buttons carry over, since a held key sends no fresh
  // press.
  keysDown_.fill(false);
  keysUp_.fill(false);
  for (auto& [id, pad] : pads_) pad.down.fill(false);
  // Finished touches stay listed for the rest of the frame in which they ended and go here, before
  // new events come in.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  lifecycle_.Poll();
  if (pollSdl_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  std::vector<SDL_Event> queued;
  // Swapped out first, so an event injected by a handler waits for the next frame and cannot
  // disturb the loop.
  queued.swap(injected_);
  for (const SDL_Event& e : queued) HandleEvent(e);
  actions_.Update(*this);
  for (ActionMap* map : extraActions_) map->Update(*this);
}

// A map added twice is kept once, or it would be updated twice a frame.
void InputSystem::AddActionMap(ActionMap* map) {
  if (std::find(extraActions_.begin(), extraActions_.end(), map) == extraActions_.end()) extraActions_.push_back(map);
}

void InputSystem::RemoveActionMap(ActionMap* map) { std::erase(extraActions_, map); }

// Scales window points to pixels and turns y over, as SDL counts down from the top. With 1280x720
// points on 2560x1440 pixels, (100, 50) becomes (200, 1340). A zero point size falls back to scale
// 1 instead of dividing by zero.
Vector2 InputSystem::PointToPixels(int x, int y) const {
  ScreenMapping m = mapping_ ? mapping_() : ScreenMapping{};
  float sx = m.pointWidth > 0 ? static_cast<float>(m.pixelWidth) / m.pointWidth : 1.0f;
  float sy = m.pointHeight > 0 ? static_cast<float>(m.pixelHeight) / m.pointHeight : 1.0f;
  return {x * sx, m.pixelHeight - y * sy};
}

Vector2 InputSystem::NormalToPixels(float x, float y) const {
  ScreenMapping m = mapping_ ? mapping_() : ScreenMapping{};
  return {x * m.pixelWidth, (1.0f - y) * m.pixelHeight};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) mousePointer_.reset();
  // The lifecycle sees the event first, and one it takes goes no further.
  if (lifecycle_.HandleEvent(e)) {
    if (lifecycle_.IsPaused()) CancelEverything();
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      onQuit.Raise();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A finger also arrives as a synthetic mouse click; it is handled once, as a finger.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      mousePointer_ = PointToPixels(e.button.x, e.button.y);
      // Any mouse button counts as a pointer press, though only the left one becomes a touch
      // below.
      if (e.type == SDL_MOUSEBUTTONDOWN) lastPress_ = PressKind::Pointer;
      // Also drops a press or release that changes nothing, such as the real button release after
      // CancelEverything has already let the button go.
      if (e.button.button != SDL_BUTTON_LEFT || (e.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      TouchEvent(Touch::kMouseId, mouseDown_ ? TouchPhase::Began : TouchPhase::Ended,
                 PointToPixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePointer_ = PointToPixels(e.motion.x, e.motion.y);
      if (!mouseDown_) break;
      TouchEvent(Touch::kMouseId, TouchPhase::Moved, PointToPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reports a flipped wheel with its signs reversed; this turns them back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      onWheel.Raise(PointToPixels(e.wheel.mouseX, e.wheel.mouseY),
                    Vector2(e.wheel.preciseX * flip, e.wheel.preciseY * flip));
      break;
    }
    case SDL_FINGERDOWN:
      mousePointer_.reset();
      lastPress_ = PressKind::Pointer;
      TouchEvent(FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, true), TouchPhase::Began,
                 NormalToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger without a slot is ignored: after CancelEverything, one still on the glass does
      // nothing until it lifts and touches again.
      int slot = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (slot < 0) break;
      bool up = e.type == SDL_FINGERUP;
      // The slot is free for the next finger from here on; `slot` still names this touch for its
      // last event.
      if (up) fingerSlots_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      TouchEvent(slot, up ? TouchPhase::Ended : TouchPhase::Moved, NormalToPixels(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePad(e);
      break;
    default:
      break;
  }
}

void InputSystem::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  SDL_Scancode code = key.keysym.scancode;
  if (code < 0 || code >= SDL_NUM_SCANCODES) return;
  if (down && !key.repeat) {
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
      onToggleFullscreen.Raise();
      return;
    }
  }
  if (down) {
    lastPress_ = PressKind::Keys;
    // A key repeat finds the key already held and raises no second edge. A press and release
    // within one frame leaves both edges set while GetKey reads false.
    if (!keys_[code]) keysDown_[code] = true;
    keys_[code] = true;
  } else {
    if (keys_[code]) keysUp_[code] = true;
    keys_[code] = false;
  }
}

void InputSystem::HandlePad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index, while the other controller events carry the
      // instance id, so the id that keys pads_ is asked for after opening.
      SDL_GameController* handle = SDL_GameControllerOpen(e.cdevice.which);
      if (!handle) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
      if (pads_[id].handle) {
        SDL_GameControllerClose(handle);  // already open: SDL reports pads present at start twice
      } else {
        pads_[id].handle = handle;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        if (it->second.handle) SDL_GameControllerClose(it->second.handle);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        float v = PadValue(e.caxis.value);
        // Creates the entry when the id is new, so injected events work without a device. Such a
        // pad has no handle, and ConnectedGamepads leaves it out.
        pads_[e.caxis.which].axes[e.caxis.axis] = v;
        if (std::fabs(v) > kPadPress) lastPress_ = PressKind::Keys;
      }
      break;
    default: {
      if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) break;
      Pad& pad = pads_[e.cbutton.which];
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (down) lastPress_ = PressKind::Keys;
      // The edge survives a release in the same frame, so a quick tap is still seen.
      if (down && !pad.buttons[e.cbutton.button]) pad.down[e.cbutton.button] = true;
      pad.buttons[e.cbutton.button] = down;
      break;
    }
  }
}

// Compares by magnitude but returns the signed value: -0.8 on one pad beats 0.5 on another. On a
// tie the lower id wins, and without pads the result is 0.
float InputSystem::GamepadAxis(SDL_GameControllerAxis axis) const {
  float best = 0.0f;
  for (const auto& [id, pad] : pads_) {
    if (std::fabs(pad.axes[axis]) > std::fabs(best)) best = pad.axes[axis];
  }
  return best;
}

bool InputSystem::GamepadButton(SDL_GameControllerButton button) const {
  return std::any_of(pads_.begin(), pads_.end(), [button](const auto& p) { return p.second.buttons[button]; });
}

bool InputSystem::GamepadButtonDown(SDL_GameControllerButton button) const {
  return std::any_of(pads_.begin(), pads_.end(), [button](const auto& p) { return p.second.down[button]; });
}

// An unknown pad or an axis out of range, such as SDL_CONTROLLER_AXIS_INVALID, reads as 0.
float InputSystem::GamepadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis) const {
  auto it = pads_.find(pad);
  return it == pads_.end() || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX ? 0.0f : it->second.axes[axis];
}

bool InputSystem::GamepadButton(SDL_JoystickID pad, SDL_GameControllerButton button) const {
  auto it = pads_.find(pad);
  return it != pads_.end() && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && it->second.buttons[button];
}

bool InputSystem::GamepadButtonDown(SDL_JoystickID pad, SDL_GameControllerButton button) const {
  auto it = pads_.find(pad);
  return it != pads_.end() && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && it->second.down[button];
}

std::vector<SDL_JoystickID> InputSystem::ConnectedGamepads() const {
  std::vector<SDL_JoystickID> ids;
  for (const auto& [id, pad] : pads_) {
    if (pad.handle) ids.push_back(id);
  }
  return ids;
}

// Gives a new finger the lowest free number: with slots 0, 1 and 2 in use, lifting the finger in 1
// makes the next one 1, while the others keep theirs. Without `create`, an unknown finger gives
// -1.
int InputSystem::FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool create) {
  auto key = std::make_pair(device, finger);
  if (auto it = fingerSlots_.find(key); it != fingerSlots_.end()) return it->second;
  if (!create) return -1;
  int slot = 0;
  auto taken = [&](int s) {
    return std::any_of(fingerSlots_.begin(), fingerSlots_.end(), [s](const auto& f) { return f.second == s; });
  };
  while (taken(slot)) ++slot;
  fingerSlots_[key] = slot;
  return slot;
}

// The pointer leads into touches_, so it must not be kept past the next event or frame start.
const Touch* InputSystem::FindTouch(int id) const {
  for (const Touch& t : touches_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void InputSystem::TouchEvent(int id, TouchPhase phase, Vector2 position) {
  // Finished touches are passed over, so an id reused within the frame starts an entry of its own.
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) {
    return t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  if (phase == TouchPhase::Began) {
    if (it != touches_.end()) return;  // a second down without an up: keep the first
    touches_.push_back(Touch{id, phase, position, Vector2::Zero()});
    Route(touches_.back());
    return;
  }
  if (it == touches_.end()) return;
  // Measured from this touch's previous event, not from the last frame: x going 10, 14, 15 routes
  // deltas of 4 and 1.
  it->delta = position - it->position;
  it->position = position;
  it->phase = phase;
  Touch copy = *it;
  Route(copy);
}

// The receiver that accepts the Began gets the touch's later phases too, whatever it then returns.
// A touch nobody accepted goes to onTouch throughout, even if it later moves over a receiver.
void InputSystem::Route(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    // Sorted as a copy: receivers_ keeps the order of registration, which the stable sort uses
    // between equal priorities, and OnTouch may register a receiver without upsetting the loop.
    std::vector<TouchReceiver*> ordered(receivers_);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TouchReceiver* a, TouchReceiver* b) { return a->TouchPriority() > b->TouchPriority(); });
    for (TouchReceiver* r : ordered) {
      if (r->OnTouch(touch)) {
        owners_[touch.id] = r;
        return;
      }
    }
    onTouch.Raise(touch);
    return;
  }
  bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  auto owner = owners_.find(touch.id);
  if (owner == owners_.end()) {
    onTouch.Raise(touch);
    return;
  }
  TouchReceiver* r = owner->second;
  // Forgotten before the call, as OnTouch may remove the receiver and with it the entry `owner`
  // points to.
  if (ends) owners_.erase(owner);
  r->OnTouch(touch);
}

// Ends held input as if it had been released, since the real releases may not arrive during a
// pause. Touches are routed as Canceled so their owners can let go, and held keys get an up edge.
// Pads stay open with their readings at zero, and a second call finds nothing left to cancel.
void InputSystem::CancelEverything() {
  for (Touch& t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Canceled;
    t.delta = Vector2::Zero();
    Touch copy = t;
    Route(copy);
  }
  fingerSlots_.clear();
  mouseDown_ = false;
  for (size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k]) keysUp_[k] = true;
  }
  keys_.fill(false);
  for (auto& [id, pad] : pads_) {
    pad.buttons.fill(false);
    pad.axes.fill(0.0f);
  }
}

void InputSystem::AddTouchReceiver(TouchReceiver* receiver) {
  if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end()) receivers_.push_back(receiver);
}

// Has to be called before the receiver is destroyed, as only plain pointers are held. Touches it
// owned lose their owner, and their remaining phases go to onTouch.
void InputSystem::RemoveTouchReceiver(TouchReceiver* receiver) {
  std::erase(receivers_, receiver);
  std::erase_if(owners_, [receiver](const auto& o) { return o.second == receiver; });
}

}  // namespace engine
