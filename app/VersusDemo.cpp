/*
 * Plays a fixed script against the local versus screens, timed by counting its own updates. The
 * second update plugs in the pads and opens versus from the menu; the sixth seats the players and
 * sets who is ready, and after that it does nothing. The count does not start until all three
 * pointers are set.
 */
#include "VersusDemo.h"

#include "engine/core/Log.h"
#include "engine/platform/InputSystem.h"
#include "match/Game.h"
#include "ui/MenuUI.h"
#include "versus/JoinScreen.h"
#include "versus/VersusDirector.h"

const std::vector<std::string>& VersusDemo::Stages() {
  static const std::vector<std::string> stages = {"join", "round", "banner", "results"};
  return stages;
}

void VersusDemo::Seat() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return;
  // Two pads in software: SDL reports them as it would real ones, and the game opens them.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    // main turns SDL polling on just for windowed runs, so a headless demo needs it here for the
    // pads to be noticed.
    input->SetPollSdl(true);
    for (int i = 0; i < 2; ++i) {
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "Demo pad";
      int device = SDL_JoystickAttachVirtualEx(&desc);
      // A pad that cannot be attached or opened is left out, so the list may hold fewer than two.
      if (SDL_Joystick* j = device >= 0 ? SDL_JoystickOpen(device) : nullptr) pads_.push_back(j);
    }
  } else {
    engine::Log::Warning("versus demo: no game controllers: ", SDL_GetError());
  }
}

void VersusDemo::Update() {
  if (!versus || !join || !game) return;
  ++frames_;
  if (frames_ == 2) {
    Seat();
    // A million seconds is over eleven days, so the banner stays up.
    if (stage == "banner") versus->tuning.bannerSeconds = 1e6f;
    versus->autoplay = stage != "join";
    game->menuUI->Versus();
  }
  // The pads come in with the next frames' events.
  if (frames_ != 6 || seated_) return;
  seated_ = true;
  join->Join(InputDevice::Left());
  join->Join(InputDevice::Right());
  for (SDL_Joystick* j : pads_) join->Join(InputDevice::Gamepad(SDL_JoystickInstanceID(j)));
  join->NextOutfit(1, 2);
  join->NextOutfit(3, 3);
  if (stage == "results") join->roundsToWin = 1;
  for (int s = 0; s < 4; ++s) {
    // At "join" slots 0 and 2 are ready and 1 and 3 are not; at other stages all four are.
    if (stage != "join" || s % 2 == 0) join->SetReady(s, true);
  }
}

void VersusDemo::OnDestroy() {
  for (SDL_Joystick* j : pads_) SDL_JoystickClose(j);
  pads_.clear();
}
