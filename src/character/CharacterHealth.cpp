#include "character/CharacterHealth.h"

#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/ShowDamage.h"
#include "combat/CharacterFighting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Game.h"
#include "progression/DailyMissionController.h"
#include "progression/MissionType.h"

namespace {
bool IsPlayer(const CharacterInformation* c) {
  return c && Game::instance && Game::instance->playerController && Game::instance->playerController->info == c;
}
void AddMission(MissionType type, float amount) {
  if (Game::instance && Game::instance->dailyMission) Game::instance->dailyMission->AddMissionProgress(type, amount);
}
}  // namespace

void CharacterHealth::Update() {
  float dt = engine::Time::DeltaTime();
  sinceSpawn += dt;
  sinceDamage += dt;
  sinceLastEnemyAttack += dt;
}

void CharacterHealth::TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot, DamageKind kind) {
  // 1. Gates: nothing at all happens.
  if (sinceSpawn < kSpawnProtection || damage < 1.0f || !info || !info->isAlive) return;
  if (damage < kHeavyHit && sinceDamage <= kHitCooldown) return;
  if (EndingGame) return;
  // 2-3. The hit is heard even by an immortal stickman, and that is all it gets.
  info->PlayGetHit();
  if (!CanTakeDamage) return;
  lastDamageKind = kind;
  // 4-8. Statistics and mission progress count the raw amount.
  if (attacker && IsPlayer(attacker)) {
    AddMission(MissionType::DealDamage, damage);
    if (isHeadShot) AddMission(MissionType::Headshot, 1.0f);
  }
  if (attacker) attacker->damage += damage;
  info->ShowHit();
  sinceDamage = 0.0f;
  if (attacker) {
    sinceLastEnemyAttack = 0.0f;
    lastEnemyAttack = attacker;
  }
  // 9. Headshot.
  if (isHeadShot) {
    damage *= headshotMultiplier;
    if (attacker) attacker->headShots += 1;
  }
  // 10-11. Health and the floating number take the fully multiplied amount.
  if (!info->isDemo) {
    float taken = damage * damageReduceMultiplier;
    currentHealth -= taken;
    if (Game::instance && Game::instance->damageDisplay && info->headTransform)
      Game::instance->damageDisplay->OnTakeDamage(taken, isHeadShot, info->headTransform->Position());
  }
  ShowHealthBar();
  // 12-13.
  if (currentHealth <= 0.0f) Die(attacker);
  OnStickmanTakeDamage.Raise(attacker, damage);
}

void CharacterHealth::Die(CharacterInformation* attacker) {
  info->PlayDie();
  info->isAlive = false;
  if (fighting) fighting->DropWeapon();
  CharacterInformation* credited = attacker;
  if (!credited && lastEnemyAttack && sinceLastEnemyAttack < kKillCreditWindow) credited = lastEnemyAttack.get();
  if (credited) credited->kills += 1;
  OnStickmanDie.Raise(info, credited);
}

void CharacterHealth::Respawn(float newHealth) {
  sinceLastEnemyAttack = 0.0f;
  lastEnemyAttack = nullptr;
  if (info) info->isAlive = true;
  if (newHealth > 0.0f) {
    maxHealth = newHealth;
    currentHealth = newHealth;
  } else {
    currentHealth = maxHealth;
  }
  sinceSpawn = 0.0f;
  if (info) info->isFallen = 0.0f;
  ShowHealthBar();
}

void CharacterHealth::SetHealthBar(float scale, const engine::Color& color) {
  if (hpGroup) hpGroup->transform.SetLocalScale({scale, scale, scale});
  if (hpBar) {
    hpBar->color = color;
    hpBar->transform->SetLocalScale({kBarLength, kBarThickness, 1.0f});
  }
}

void CharacterHealth::ShowHealthBar() {
  if (hpGroup) hpGroup->SetActive(currentHealth > 0.0f);
  if (hpBar) {
    float share = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
    float length = engine::Mathf::Clamp(share * kBarLength, 0.0f, kBarLength);
    hpBar->transform->SetLocalScale({length, kBarThickness, 1.0f});
  }
}

void CharacterHealth::HealStickman() {
  currentHealth = maxHealth;
  ShowHealthBar();
}

void CharacterHealth::SetMaxHealth(float value) {
  float bonus = info ? 1.0f + static_cast<float>(info->activeOutfit.hpModifier) / 100.0f : 1.0f;
  maxHealth = value * bonus;
}
