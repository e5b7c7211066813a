#pragma once

#include <SDL.h>

#include <vector>

namespace testing_support {

// Game controllers that SDL makes in software (virtual joysticks), so pads can be plugged in,
// pressed and pulled out with no pad at hand. The controller subsystem runs while this lives.
class VirtualPads {
 public:
  VirtualPads() { ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
  ~VirtualPads() {
    for (Pad& p : pads_) Unplug(p);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  bool Ok() const { return ok_; }

  // Plugs a pad in; returns its index here. Its SDL instance id is Id(index).
  int Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    Pad p;
    if (device >= 0) p.joystick = SDL_JoystickOpen(device);
    p.id = p.joystick ? SDL_JoystickInstanceID(p.joystick) : -1;
    pads_.push_back(p);
    return static_cast<int>(pads_.size()) - 1;
  }
  SDL_JoystickID Id(int pad) const { return pads_[static_cast<size_t>(pad)].id; }
  void Button(int pad, SDL_GameControllerButton button, bool down) {
    if (SDL_Joystick* j = pads_[static_cast<size_t>(pad)].joystick) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
  }
  void Unplug(int pad) { Unplug(pads_[static_cast<size_t>(pad)]); }

 private:
  struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
  };
  void Unplug(Pad& p) {
    if (!p.joystick) return;
    // The virtual device is found by its index among the joysticks there are now.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == p.id) {
        SDL_JoystickClose(p.joystick);
        SDL_JoystickDetachVirtual(i);
        break;
      }
    }
    p.joystick = nullptr;
  }

  bool ok_ = false;
  std::vector<Pad> pads_;
};

}  // namespace testing_support
