#include "combat/AIController.h"

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterStep.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "engine/core/Time.h"

void AIController::Awake() {
  if (health) {
    damageToken_ = health->OnStickmanTakeDamage.Subscribe(
        [this](CharacterInformation* attacker, float damage) { OnStickmanTakeDamage(attacker, damage); });
  }
}

void AIController::OnDestroy() {
  if (health) health->OnStickmanTakeDamage.Unsubscribe(damageToken_);
}

void AIController::RegisterEnemies(const std::vector<CharacterInformation*>& inputList) {
  listEnemy = inputList;
  damageInfos.clear();
  for (CharacterInformation* c : listEnemy) damageInfos.emplace_back(c);
}

void AIController::ResetTarget() {
  policy.ResetTarget();
  for (DamageInfomation& d : damageInfos) d.Reset();
}

void AIController::OnStickmanTakeDamage(CharacterInformation* attacker, float damage) {
  if (!attacker) return;
  for (DamageInfomation& d : damageInfos) {
    if (d.attacker.get() == attacker) {
      d.totalDamage += damage;
      return;
    }
  }
}

void AIController::Update() {
  if (!info || info->freeze) return;
  float dt = engine::Time::DeltaTime();
  if (startDelay > 0.0f) {
    startDelay -= dt;
    return;
  }
  if (!info->isAlive) return;
  FightIntent intent = policy.Decide(*info, listEnemy, dt);
  if (!intent.hasTarget) {
    if (step) step->StopRunAnimation();
    return;
  }
  if (intent.jump) AIJump();
  if (intent.run && movement) {
    if (step) step->PlayRunAnimation();
    movement->Move(intent.move);
  } else if (step) {
    step->StopRunAnimation();
  }
  if (aimHelper) aimHelper->TargetAim(intent.aim);
  if (intent.attack && fighting) fighting->Attack();
}

void AIController::AIJump() {
  if (!info || !movement || info->sinceJumped < minJumpGap) return;
  if (info->sinceWall > info->sinceGrounded) info->wallNormal = engine::Vector3::Zero();
  bool takeOff =
      info->isGrounded || info->sinceGrounded < movement->coyoteTime || info->wallNormal != engine::Vector3::Zero();
  if (!takeOff && info->jumpTick < 1) return;
  info->MarkJump();
  if (takeOff) {
    info->wallNormal = engine::Vector3::Zero();
    info->jumpTick = 1;
  } else {
    info->jumpTick -= 1;
  }
  movement->Jump(false, false);
}
