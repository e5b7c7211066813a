/*
 * Plays the enemy AI's decisions through the player's controls. While there is control, Update
 * keeps the AI's list of players current and calls Think with the pilot itself as the
 * FightActions; Think's calls to Run, Stand, Jump and Attack come back here. When control is lost
 * or the pilot is disabled, Release lets go of stick and button.
 */
#include "combat/AutoplayPilot.h"

#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "engine/core/Time.h"

void AutoplayPilot::Update() {
  if (!controller || !controller->info || !controller->canControl) {
    Release();
    return;
  }
  auto* ai = controller->info->GetComponent<AIController>();
  if (!ai) return;
  Register(*ai);
  attack_ = false;
  ai->Think(*this, engine::Time::DeltaTime());
  // The button gets only changes: attack wishes of no, yes, yes, no over four frames give one hold
  // and one release.
  if (attack_ != holding_) {
    holding_ = attack_;
    if (holding_) {
      controller->OnHoldButtonAttack();
    } else {
      controller->OnReleaseButtonAttack();
    }
  }
}

void AutoplayPilot::Register(AIController& ai) {
  std::vector<CharacterInformation*> players = controller->Players();
  bool same = pilotOf_ == controller->info.get() && players.size() == registered_.size();
  for (size_t i = 0; same && i < players.size(); ++i) same = registered_[i] == players[i];
  if (same) return;
  pilotOf_ = controller->info.get();
  registered_.assign(players.begin(), players.end());
  ai.RegisterEnemies(players);
  ai.startDelay = 0.0f;  // the player's slot starts with the countdown, as a player does
}

// The pad's x is screen-right positive, which is world -z.
void AutoplayPilot::Run(float direction) { controller->SetVirtualStick(direction < 0.0f ? 1.0f : -1.0f); }

void AutoplayPilot::Stand() { controller->SetVirtualStick(0.0f); }

void AutoplayPilot::Jump() {
  auto* ai = controller->info->GetComponent<AIController>();
  if (ai && controller->info->sinceJumped >= ai->minJumpGap) controller->Jump();
}

void AutoplayPilot::OnDisable() { Release(); }

// Clearing holding_ makes repeated calls release the button once.
void AutoplayPilot::Release() {
  if (controller) controller->SetVirtualStick(0.0f);
  if (holding_ && controller) controller->OnReleaseButtonAttack();
  holding_ = false;
}
