/*
 * Keeps one stickman's health from spawn to death and back. Timers advance every frame, and
 * TakeDamage tests an incoming hit against them before anything changes. An accepted hit then
 * updates statistics, health, the bar and the listeners in that order, and leads to Die when no
 * health is left. Die and Respawn are a pair: the first stores the object's layer and clears the
 * hub's isAlive, which makes TakeDamage ignore later hits, and the second restores both.
 */
#include "character/CharacterHealth.h"

#include "character/CharacterInformation.h"
#include "character/CharacterRenderer.h"
#include "character/FightingControls.h"
#include "character/StickmanLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

void CharacterHealth::Update() {
  float dt = engine::Time::DeltaTime();
  sinceSpawn += dt;
  sinceDamage += dt;
  sinceLastEnemyAttack += dt;
}

void CharacterHealth::TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot, DamageKind kind) {
  // Gates: nothing at all happens.
  if (sinceSpawn < tuning.spawnProtection || damage < tuning.minDamage || !info || !info->isAlive) return;
  // A dropped hit leaves sinceDamage running, so steady light contact still hurts once per
  // cooldown. Hits of heavyHit or more skip this wait.
  if (damage < tuning.heavyHit && sinceDamage <= tuning.hitCooldown) return;
  if (EndingGame) return;
  // The hit is heard even by an immortal stickman, and that is all it gets — but for a kill
  // zone: a shielded stickman in the void would otherwise wait out its shield off the screen.
  info->PlayGetHit();
  if (!CanTakeDamage && kind != DamageKind::KillZone) return;
  lastDamageKind = kind;
  // Statistics count the raw amount.
  HitReport report{attacker, damage, 0.0f, isHeadShot, kind, false, {}};
  if (attacker) attacker->damage += damage;
  info->ShowHit();
  sinceDamage = 0.0f;
  if (attacker) {
    sinceLastEnemyAttack = 0.0f;
    lastEnemyAttack = attacker;
  }
  // Headshot.
  if (isHeadShot) {
    damage *= headshotMultiplier;
    if (attacker) attacker->headShots += 1;
  }
  // Health and the floating number take the fully multiplied amount.
  if (!info->isDemo) {
    // With a headshot multiplier of 2 and a reduction of 0.5, a hit of 10 counts 10 in the
    // statistics, takes 10 health and is passed to OnStickmanTakeDamage as 20.
    report.taken = damage * damageReduceMultiplier;
    currentHealth -= report.taken;
    if (info->headTransform) {
      report.showNumber = true;
      report.headPosition = info->headTransform->Position();
    }
  }
  ShowHealthBar();
  OnStickmanHit.Raise(report);
  if (currentHealth <= 0.0f) Die(attacker);
  OnStickmanTakeDamage.Raise(attacker, damage);
}

void CharacterHealth::Die(CharacterInformation* attacker) {
  info->PlayDie();
  info->isAlive = false;
  if (info->characterRenderer) info->characterRenderer->SetDead(true);
  // Must be read before the next line overwrites it, or Respawn would have no living layer to
  // return to.
  livingLayer_ = gameObject->layer;
  gameObject->SetLayerRecursively(StickmanLayers::kCorpse);
  if (auto* fighting = GetComponent<FightingControls>()) fighting->DropWeapon();
  CharacterInformation* credited = attacker;
  // A death without an attacker goes to the last enemy who hit recently: with a window of 3
  // seconds, a hit 2 seconds ago earns the kill and one 4 seconds ago does not.
  if (!credited && lastEnemyAttack && sinceLastEnemyAttack < tuning.killCreditWindow) credited = lastEnemyAttack.get();
  if (credited) credited->kills += 1;
  OnStickmanDie.Raise(info, credited);
}

void CharacterHealth::Respawn(float newHealth) {
  sinceLastEnemyAttack = 0.0f;
  lastEnemyAttack = nullptr;
  if (info) info->isAlive = true;
  if (info && info->characterRenderer) info->characterRenderer->SetDead(false);
  // -1 means no death since the last respawn, so the current layer stays.
  if (livingLayer_ >= 0) gameObject->SetLayerRecursively(livingLayer_);
  livingLayer_ = -1;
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
    hpBar->transform->SetLocalScale({barLength, barThickness, 1.0f});
  }
}

void CharacterHealth::ShowHealthBar() {
  if (hpGroup) hpGroup->SetActive(currentHealth > 0.0f);
  if (hpBar) {
    float share = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
    // Health can be below zero or above the maximum, so the length is clamped: 25 of 100 on a bar
    // of length 2 gives 0.5.
    float length = engine::Mathf::Clamp(share * barLength, 0.0f, barLength);
    hpBar->transform->SetLocalScale({length, barThickness, 1.0f});
  }
}

void CharacterHealth::HealStickman() {
  currentHealth = maxHealth;
  ShowHealthBar();
}

void CharacterHealth::SetMaxHealth(float value) {
  // The modifier is a percentage of the worn outfit, so the outfit has to be set first: 20 turns
  // 100 into 120. Current health is not refilled here.
  float bonus = info ? 1.0f + static_cast<float>(info->activeOutfit.hpModifier) / 100.0f : 1.0f;
  maxHealth = value * bonus;
}
