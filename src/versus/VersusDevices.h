#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/ActionMap.h"
#include "versus/InputDevice.h"
#include "versus/VersusBindings.h"

namespace engine {
class InputSystem;
}

// The bindings of every device a versus player can hold: both keyboard halves, and each game
// controller connected now with the pad set limited to that pad. The input system brings them up
// to date at every frame's start; pads plugged in or pulled out come and go with them.
class VersusDevices : public engine::Behaviour {
 public:
  VersusBindings bindings;  // scene

  // The devices there are now: both keyboard halves, then the pads in the order of their ids.
  std::vector<InputDevice> Available() const;
  bool Connected(const InputDevice& device) const;
  // The device's bindings, or null for a pad that is not connected (or no device).
  const engine::ActionMap* Map(const InputDevice& device) const;
  // Looks at the pads connected now; also done every frame.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Refresh(); }

 private:
  engine::ActionMap left_, right_;
  // Kept while the scene lives, so controls that still point at a pulled-out pad's bindings read
  // nothing held rather than freed memory.
  struct PadMap {
    std::unique_ptr<engine::ActionMap> map;
    bool connected = false;
  };
  std::map<SDL_JoystickID, PadMap> pads_;
  engine::InputSystem* input_ = nullptr;  // the maps are registered with it while enabled
};
