/*
 * Connects the player's input to one stickman. SetControl binds the stickman and its components,
 * Update reads keys once a frame, and FixedUpdate turns the stored stick and attack state into
 * aiming, running and attacking. Jumps and power-ups start directly from Update, so they check for
 * themselves that the stickman is alive and control is on. Power-ups are paid for from the saved
 * stock, and the freeze runs on as a coroutine.
 */
#include "character/Controller.h"

#include <cmath>
#include <optional>
#include <string>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterParticles.h"
#include "character/CharacterRotation.h"
#include "character/CharacterStep.h"
#include "character/FightingControls.h"
#include "character/GameActions.h"
#include "character/StickmanJump.h"
#include "character/UIGamePad.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "progression/PersistenData.h"

void Controller::SetControl(CharacterInformation* newInfo, std::vector<CharacterInformation*> newPlayers) {
  players_.assign(newPlayers.begin(), newPlayers.end());
  // The handler comes off the previous stickman before the new one is bound, or the old one's
  // weapon changes would still switch these icons. The subscribed stickman is remembered apart
  // from info for this purpose.
  if (subscribed_) {
    if (auto* old = subscribed_->GetComponent<FightingControls>()) old->OnWeaponChange.Unsubscribe(weaponToken_);
  }
  subscribed_ = nullptr;
  fighting = newInfo ? newInfo->GetComponent<FightingControls>() : nullptr;
  if (fighting) {
    weaponToken_ = fighting->OnWeaponChange.Subscribe([this](bool armed) { ShowAttackIcon(armed); });
    subscribed_ = newInfo;
  }
  info = newInfo;
  step = info ? info->GetComponent<CharacterStep>() : nullptr;
  movement = info ? info->GetComponent<CharacterMovement>() : nullptr;
  rotation = info ? info->GetComponent<CharacterRotation>() : nullptr;
  ShowAttackIcon(false);
}

void Controller::ShowController() {
  // The stick is reset so that a deflection left from before the pad was hidden does not move the
  // stickman.
  if (moveJoystick) moveJoystick->ResetJoyStick();
  canControl = true;
  gameObject->SetActive(true);
}

void Controller::HideController(bool selfHide) {
  // With selfHide false the pad object stays active, but control is off either way.
  if (selfHide) gameObject->SetActive(false);
  holdAttack = false;
  canControl = false;
}

void Controller::Revive() {
  if (!info) return;
  if (auto* health = info->GetComponent<CharacterHealth>()) health->Respawn(-1.0f);
  info->Immortal(immortalSeconds);
  ShowController();
}

void Controller::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return;
  // A screen over the fight that takes the keys (the open backpack) has them alone: the arrows,
  // A and Enter are its own then, and the stickman stands still under it.
  if (engine::FocusScope::Leading()) {
    // The stored input must be cleared here, because FixedUpdate goes on reading it and would keep
    // the stickman running or attacking.
    keyStick_ = 0.0f;
    attackKeyHeld_ = false;
    return;
  }
  const engine::ActionMap& actions = this->actions ? *this->actions : input->Actions();
  keyStick_ = actions.Axis(GameActions::kMove);
  attackKeyHeld_ = actions.Held(GameActions::kAttack);
  // Presses are handled here and not in FixedUpdate, since a frame can contain no physics step or
  // several, which would lose or repeat a press.
  if (actions.Pressed(GameActions::kJump)) Jump();
  if (actions.Pressed(GameActions::kPowerUp1)) UseHealthPowerUp();
  if (actions.Pressed(GameActions::kPowerUp2)) UseImmoPowerUp();
  if (actions.Pressed(GameActions::kPowerUp3)) UseFreezePowerUp();
}

float Controller::MoveInput() const {
  float pad = moveJoystick ? moveJoystick->Value().x : 0.0f;
  if (std::fabs(pad) > deadZone) return pad;
  if (std::fabs(keyStick_) > deadZone) return keyStick_;
  return virtualStick_;
}

void Controller::FixedUpdate() {
  ShowAmmo();
  if (!info || !info->isAlive || !canControl) return;
  // Aiming comes before attacking, so an attack in this step uses the current target position.
  AimAtNearestTarget();
  float x = MoveInput();
  // Past the dead zone the size of x no longer matters, because Move uses only the sign: 0.3 and 1
  // drive equally hard.
  if (std::fabs(x) > deadZone) {
    if (step) step->PlayRunAnimation();
    // Screen-right is world -z.
    if (movement) movement->Move(-x);
  } else if (step) {
    step->StopRunAnimation();
  }
  if (holdAttack || attackKeyHeld_) Attack();
}

void Controller::ShowAmmo() {
  if (!lbAmountAmmo || !lbAmountAmmo->gameObject->ActiveInHierarchy() || !info) return;
  bool armed = fighting && fighting->hasWeapon();
  lbAmountAmmo->SetText(armed ? std::to_string(fighting->GetWeaponCurrentAmmo()) : "\u221e");
}

std::vector<CharacterInformation*> Controller::Players() const {
  std::vector<CharacterInformation*> out;
  // Entries whose stickman is gone are skipped. If that leaves none, the result is empty; the
  // scene is searched only when no list was given.
  if (!players_.empty()) {
    for (const auto& p : players_) {
      if (p) out.push_back(p.get());
    }
    return out;
  }
  // Without a director (a lab, a demo scene) every stickman in the scene takes part.
  if (engine::Scene* scene = engine::Scene::Current()) out = scene->FindObjectsOfType<CharacterInformation>();
  return out;
}

void Controller::AimAtNearestTarget() {
  if (!fighting || !info->mainRig) return;
  CharacterInformation* nearest = nullptr;
  // Starting from aimSearch makes it the range limit. With 10, stickmen at 12, 7 and 5 are
  // rejected, taken, then replaced by the last. On a tie the earlier one stays.
  float best = aimSearch;
  for (CharacterInformation* c : Players()) {
    if (c == info || !c->isAlive || !c->mainRig) continue;
    float d = engine::Vector3::Distance(c->mainRig->Position(), info->mainRig->Position());
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (nearest) {
    fighting->TargetAim(nearest->mainRig->Position());
  } else if (std::optional<engine::Vector3> origin = fighting->AimOrigin()) {
    // With nobody in range the aim goes level ahead of its origin; facing right means towards -z,
    // hence the negative offset.
    bool right = rotation && rotation->lookingRight;
    fighting->TargetAim(*origin + engine::Vector3(0, 0, right ? -aimAhead : aimAhead));
  }
}

void Controller::Attack() {
  if (!info || !info->isAlive || !canControl || !fighting) return;
  // Raised before the attack, while hasWeapon still describes the weapon about to be used.
  if (fighting->hasWeapon()) OnShoot.Raise();
  fighting->Attack();
}

void Controller::Jump() {
  if (!info || !info->isAlive || !canControl || !movement) return;
  StickmanJump::Try(*info, *movement);
}

void Controller::UseHealthPowerUp() {
  // The stock is checked here because UsePowerUp subtracts one without looking.
  if (info && info->isAlive && canControl && PersistenData::HealPowerUps() >= 1) UsePowerUp(static_cast<int>(PowerUpType::Heal));
}

void Controller::UseImmoPowerUp() {
  if (info && info->isAlive && canControl && PersistenData::ImmoPowerUps() >= 1)
    UsePowerUp(static_cast<int>(PowerUpType::Immortal));
}

void Controller::UseFreezePowerUp() {
  if (info && info->isAlive && canControl && PersistenData::FreezePowerUps() >= 1)
    UsePowerUp(static_cast<int>(PowerUpType::Freeze));
}

void Controller::UsePowerUp(int id) {
  switch (static_cast<PowerUpType>(id)) {
    case PowerUpType::Heal:
      PersistenData::SetHealPowerUps(PersistenData::HealPowerUps() - 1);
      if (info) info->Heal();
      break;
    case PowerUpType::Immortal:
      PersistenData::SetImmoPowerUps(PersistenData::ImmoPowerUps() - 1);
      if (info) info->Immortal(immortalSeconds);
      break;
    case PowerUpType::Freeze:
      PersistenData::SetFreezePowerUps(PersistenData::FreezePowerUps() - 1);
      // An earlier freeze still waiting would thaw everyone too soon: with 5 seconds, recast after
      // 3, it would end the new freeze 2 seconds in. It is stopped on the stickman that started
      // it, as info may have changed since.
      if (freezeRunner_) freezeRunner_->StopCoroutine(worldFreezeCoro);
      worldFreezeCoro = {};
      if (info) {
        freezeRunner_ = info;
        worldFreezeCoro = info->StartCoroutine(coroWorldFreeze(worldFreezeSeconds, info));
      }
      break;
    default:
      break;
  }
  OnPowerUpUsed.Raise(static_cast<PowerUpType>(id));
}

engine::Coroutine Controller::coroWorldFreeze(float duration, engine::Ref<CharacterInformation> caster) {
  for (CharacterInformation* c : Players()) {
    if (c == caster.get()) continue;
    if (auto* particles = c->GetComponent<CharacterParticles>(); particles && c->mainRig)
      particles->PlayFreezeEffect(c->mainRig->Position());
    c->Freeze(true);
  }
  co_await engine::WaitForSeconds{duration};
  // The players are collected again because stickmen may have come or gone during the wait, and
  // pointers from before it might no longer be valid.
  for (CharacterInformation* c : Players()) {
    if (c != caster.get()) c->DeFreeze();
  }
}

void Controller::ShowAttackIcon(bool hasWeapon) {
  if (punchIcon) punchIcon->SetActive(!hasWeapon);
  if (shootIcon) shootIcon->SetActive(hasWeapon);
}
