#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "character/DamageKind.h"
#include "character/StickmanRecipe.h"
#include "character/HitPush.h"

class CharacterInformation;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// One hit that got through every gate of the health intake, for those who count or show it.
struct HitReport {
  CharacterInformation* attacker = nullptr;  // may be null
  float damage = 0.0f;  // as dealt, before the headshot multiplier
  float taken = 0.0f;   // what the health lost (nothing on a demo stickman)
  bool isHeadShot = false;
  DamageKind kind = DamageKind::Other;
  bool showNumber = false;  // a floating number belongs at headPosition
  engine::Vector3 headPosition;
};

// Health, spawn protection, hit cooldown, the immortality gate, headshots, damage statistics,
// the kill credit, death and respawn, and the world-space health bar of one stickman.
class CharacterHealth : public engine::Behaviour {
 public:
  float currentHealth = 0.0f;
  float maxHealth = 0.0f;  // content, until a respawn sets its own
  float sinceSpawn = 0.0f;   // seconds
  float sinceDamage = 0.0f;  // seconds since the last accepted hit
  CharacterInformation* info = nullptr;   // scene
  bool CanTakeDamage = true;  // false while immortal
  bool EndingGame = false;    // scene; while set every hit is ignored
  float headshotMultiplier = 0.0f;  // content
  float damageReduceMultiplier = 1.0f;  // share of the damage that reaches health
  float sinceLastEnemyAttack = 0.0f;    // seconds
  engine::Ref<CharacterInformation> lastEnemyAttack;
  DamageKind lastDamageKind = DamageKind::Other;  // of the last hit that got through the gates
  engine::GameObject* hpGroup = nullptr;  // scene
  engine::SpriteRenderer* hpBar = nullptr;  // scene
  HitPush hitPush;  // every part's knock-back goes through this, to the whole stickman

  // Attacker (may be null) and the damage after the headshot multiplier, before the reduction.
  engine::Event<CharacterInformation*, float> OnStickmanTakeDamage;
  // After the health changed and before a possible death.
  engine::Event<const HitReport&> OnStickmanHit;
  // The dying stickman and the one credited with the kill (may be null).
  engine::Event<CharacterInformation*, CharacterInformation*> OnStickmanDie;

  // The stickman content's "health"; maxHealth and headshotMultiplier above start from its
  // values and are the ones read, since a respawn and the match change them.
  StickmanRecipe::Health tuning;
  float barLength = 0.0f, barThickness = 0.0f;  // content; the full bar fill's local scale

  void TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot,
                  DamageKind kind = DamageKind::Other);
  void Die(CharacterInformation* attacker);
  void Respawn(float newHealth);
  void SetHealthBar(float scale, const engine::Color& color);
  void ShowHealthBar();
  void HealStickman();
  void SetMaxHealth(float value);

  void Update() override;

 private:
  int livingLayer_ = -1;  // its slot's layer while it lies dead on the corpse layer
};
