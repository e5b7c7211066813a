#pragma once

#include <vector>

#include "combat/FightActions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AIController;
class CharacterInformation;
class Controller;

// Plays the player's slot for demos and soak runs (`tumbra --autoplay`): the enemy AI's rules
// decide, with the player stickman's own (switched off) AI, and the pilot acts only through the
// player's controls, as a thumb on the pad and the buttons would.
class AutoplayPilot : public engine::Behaviour, public FightActions {
 public:
  Controller* controller = nullptr;  // scene

  void Update() override;
  void OnDisable() override;

  void Run(float direction) override;
  void Stand() override;
  void Jump() override;
  void Aim(const engine::Vector3&) override {}  // the controls keep the aim on the nearest opponent
  void Attack() override { attack_ = true; }

 private:
  // The player's AI fights the stickmen the controls know.
  void Register(AIController& ai);
  void Release();

  std::vector<engine::Ref<CharacterInformation>> registered_;
  engine::Ref<CharacterInformation> pilotOf_;
  bool attack_ = false;
  bool holding_ = false;
};
