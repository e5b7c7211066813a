#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "character/DamageInfomation.h"
#include "combat/FightPolicy.h"

class AimHelper;
class CharacterFighting;
class CharacterHealth;
class CharacterInformation;
class CharacterMovement;
class CharacterStep;

// Steers a computer stickman with the shared fight policy, through the same operations the
// player's controller uses, and keeps a memory of the damage each opponent dealt it.
class AIController : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;     // scene
  AimHelper* aimHelper = nullptr;           // scene
  CharacterFighting* fighting = nullptr;    // scene
  CharacterHealth* health = nullptr;        // scene
  CharacterMovement* movement = nullptr;    // scene
  CharacterStep* step = nullptr;            // scene
  std::vector<CharacterInformation*> listEnemy;  // every stickman of the match, itself included
  std::vector<DamageInfomation> damageInfos;     // one per entry of listEnemy
  float startDelay = 0.0f;  // seconds of idling left before it acts
  float idleSeconds = 0.0f;  // content; the start delay it is made with and a reset gives
  float minJumpGap = 0.0f;   // content; seconds between two jumps
  FightPolicy policy;

  void RegisterEnemies(const std::vector<CharacterInformation*>& inputList);
  void ResetDelay() { startDelay = idleSeconds; }
  void ResetTarget();
  void OnStickmanTakeDamage(CharacterInformation* attacker, float damage);
  // Jump bookkeeping before the jump itself: a take-off grants one air jump.
  void AIJump();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Event<CharacterInformation*, float>::Token damageToken_;
};
