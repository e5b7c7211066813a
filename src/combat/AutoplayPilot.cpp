#include "combat/AutoplayPilot.h"

#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "engine/core/Time.h"

AutoplayPilot::AutoplayPilot() { policy.choice = FightPolicy::Choice::Nearest; }

void AutoplayPilot::Update() {
  if (!controller || !controller->info || !controller->canControl) {
    Release();
    return;
  }
  // The autoplay fights by the computer's tuning, which every stickman carries in its content.
  if (auto* ai = controller->info->GetComponent<AIController>()) policy.tuning = ai->policy.tuning;
  FightIntent intent = policy.Decide(*controller->info, controller->Players(), engine::Time::DeltaTime());
  // The pad's x is screen-right positive, which is world -z.
  controller->SetVirtualStick(intent.hasTarget && intent.run ? -intent.move : 0.0f);
  if (intent.jump) controller->Jump();
  if (intent.attack != holding_) {
    holding_ = intent.attack;
    if (holding_) {
      controller->OnHoldButtonAttack();
    } else {
      controller->OnReleaseButtonAttack();
    }
  }
}

void AutoplayPilot::OnDisable() { Release(); }

void AutoplayPilot::Release() {
  if (controller) controller->SetVirtualStick(0.0f);
  if (holding_ && controller) controller->OnReleaseButtonAttack();
  holding_ = false;
}
