#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "progression/PowerUpType.h"

class CharacterInformation;
class CharacterMovement;
class CharacterRotation;
class CharacterStep;
class FightingControls;
class UIGamePad;
namespace engine {
class ActionMap;
class GameObject;
class Label;
}  // namespace engine

// Turns the player's pad, buttons, keys and gamepad into actions of the player's stickman,
// keeps its aim on the nearest living opponent and applies the three power-ups.
class Controller : public engine::Behaviour {
 public:
  // The player's stickman and its parts; they go with the stickman when a match is left.
  engine::Ref<CharacterMovement> movement;
  engine::Ref<CharacterInformation> info;
  engine::Ref<CharacterStep> step;
  engine::Ref<CharacterRotation> rotation;
  FightingControls* fighting = nullptr;  // of `info`; read only while `info` lives
  bool holdAttack = false;
  UIGamePad* moveJoystick = nullptr;  // scene
  engine::CoroutineHandle worldFreezeCoro;
  bool canControl = false;
  engine::GameObject* punchIcon = nullptr;  // scene; the attack button's two faces
  engine::GameObject* shootIcon = nullptr;  // scene
  engine::Label* lbAmountAmmo = nullptr;    // scene

  // From the controls content (PlayerControls).
  float deadZone = 0.0f;            // of the pad's x, in units of its radius
  float aimSearch = 0.0f;           // world units around the stickman an opponent is aimed at
  float aimAhead = 0.0f;            // world units ahead aimed at when nobody is there
  float immortalSeconds = 0.0f;     // of the immortality power-up and of a revival
  float worldFreezeSeconds = 0.0f;  // of the freeze power-up
  // The bindings these controls answer; null for the input system's own (every key and pad).
  // Several players on one screen each have their own.
  const engine::ActionMap* actions = nullptr;

  // Every power-up used, after its count went down.
  engine::Event<PowerUpType> OnPowerUpUsed;
  // An attack made with a weapon in hand.
  engine::Event<> OnShoot;

  // `newPlayers`: the stickmen of the match, the player's among them; none means every stickman of
  // the scene (a lab, a demo scene).
  void SetControl(CharacterInformation* newInfo, std::vector<CharacterInformation*> newPlayers = {});
  void ShowController();
  void HideController(bool selfHide);
  void Revive();
  void Jump();
  void SimpleCallAttack() { Attack(); }
  void OnHoldButtonAttack() { holdAttack = true; }
  void OnReleaseButtonAttack() { holdAttack = false; }
  void UseHealthPowerUp();
  void UseImmoPowerUp();
  void UseFreezePowerUp();
  void UsePowerUp(int id);
  void ShowAttackIcon(bool hasWeapon);
  // A stick that is not a finger on the pad (the autoplay): -1 screen-left … +1 screen-right.
  void SetVirtualStick(float x) { virtualStick_ = x; }
  // The stickmen of the match, or every stickman of the scene without one.
  std::vector<CharacterInformation*> Players() const;

  void FixedUpdate() override;
  void Update() override;

 private:
  void ShowAmmo();
  void AimAtNearestTarget();
  void Attack();
  float MoveInput() const;
  engine::Coroutine coroWorldFreeze(float duration, engine::Ref<CharacterInformation> caster);

  engine::Ref<CharacterInformation> subscribed_;  // whose fighting the attack icon follows
  engine::Event<bool>::Token weaponToken_;
  std::vector<engine::Ref<CharacterInformation>> players_;
  // The freeze sequence runs on the caster's hub, which lives on while the controls are hidden.
  engine::Ref<CharacterInformation> freezeRunner_;
  float keyStick_ = 0.0f;
  float virtualStick_ = 0.0f;
  bool attackKeyHeld_ = false;
};
