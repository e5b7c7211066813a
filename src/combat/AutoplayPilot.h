#pragma once

#include "combat/FightPolicy.h"
#include "engine/core/Behaviour.h"

class Controller;

// Plays the player's slot for demos and soak runs (`tumbra --autoplay`): the shared fight policy
// decides, and the pilot acts only through the player's own controls, as a thumb on the pad and
// the buttons would.
class AutoplayPilot : public engine::Behaviour {
 public:
  Controller* controller = nullptr;  // scene
  FightPolicy policy;

  AutoplayPilot();
  void Update() override;
  void OnDisable() override;

 private:
  void Release();
  bool holding_ = false;
};
