/*
 * Keeps an action map for each keyboard half and each connected pad registered with the input
 * system, and answers lookups from those maps. Enabling registers the halves and then polls for
 * pads. Each later poll compares the stored pad entries with the ids connected now, and adds or
 * withdraws maps to match.
 */
#include "versus/VersusDevices.h"

#include <algorithm>

#include "engine/platform/InputSystem.h"

void VersusDevices::OnEnable() {
  input_ = engine::InputSystem::Current();
  left_ = bindings.keyboardLeft;
  right_ = bindings.keyboardRight;
  left_.OnlyPad(-1);  // keys only: no pad answers a keyboard half
  right_.OnlyPad(-1);
  if (input_) {
    input_->AddActionMap(&left_);
    input_->AddActionMap(&right_);
  }
  Refresh();
}

void VersusDevices::OnDisable() {
  if (input_) {
    input_->RemoveActionMap(&left_);
    input_->RemoveActionMap(&right_);
    for (auto& [id, pad] : pads_) input_->RemoveActionMap(pad.map.get());
  }
  // With the flags cleared, the first Refresh after enabling registers again each pad that is
  // still connected.
  for (auto& [id, pad] : pads_) pad.connected = false;
  input_ = nullptr;
}

void VersusDevices::Refresh() {
  if (!input_) return;
  std::vector<SDL_JoystickID> now = input_->ConnectedGamepads();
  // A pulled-out pad keeps its entry and its map object. The map is reset by assignment, not
  // replaced, so pointers handed out by Map() stay valid.
  for (auto& [id, pad] : pads_) {
    if (!pad.connected || std::find(now.begin(), now.end(), id) != now.end()) continue;
    input_->RemoveActionMap(pad.map.get());
    *pad.map = bindings.pad;  // nothing held
    pad.map->OnlyPad(id);
    pad.connected = false;
  }
  for (SDL_JoystickID id : now) {
    PadMap& pad = pads_[id];
    if (pad.connected) continue;
    if (!pad.map) pad.map = std::make_unique<engine::ActionMap>(bindings.pad);
    pad.map->OnlyPad(id);
    // Brought up to date at once, so a button held while the pad is plugged in does not read as
    // pressed in the next frame.
    pad.map->Update(*input_);
    input_->AddActionMap(pad.map.get());
    pad.connected = true;
  }
}

std::vector<InputDevice> VersusDevices::Available() const {
  std::vector<InputDevice> out{InputDevice::Left(), InputDevice::Right()};
  for (const auto& [id, pad] : pads_) {
    if (pad.connected) out.push_back(InputDevice::Gamepad(id));
  }
  return out;
}

bool VersusDevices::Connected(const InputDevice& device) const { return Map(device) != nullptr; }

const engine::ActionMap* VersusDevices::Map(const InputDevice& device) const {
  switch (device.kind) {
    case InputDevice::Kind::KeyboardLeft:
      return &left_;
    case InputDevice::Kind::KeyboardRight:
      return &right_;
    case InputDevice::Kind::Pad: {
      // find, not operator[]: a lookup must not create an entry without a map.
      auto it = pads_.find(device.pad);
      return it == pads_.end() || !it->second.connected ? nullptr : it->second.map.get();
    }
    default:
      return nullptr;
  }
}
