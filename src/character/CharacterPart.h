#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "character/DamageKind.h"
#include "character/StickmanRecipe.h"
#include "engine/math/Vector3.h"

class FightingControls;
class CharacterHealth;
class CharacterInformation;
namespace engine {
class Rigidbody;
}

// A damageable body part: the one entry through which punches, projectiles, explosions and
// hazards hurt a stickman. It also reacts to the body touching a kill zone or a loose weapon.
class CharacterPart : public engine::Behaviour {
 public:
  FightingControls* fighting = nullptr;
  engine::Rigidbody* rig = nullptr;
  CharacterHealth* health = nullptr;
  bool isHead = false;  // scene; hits here are headshots
  StickmanRecipe::BodyPart tuning;  // the stickman content's "parts"

  // `info` is the attacker (may be null); `force` is an impulse on this part, pushed whenever it
  // is stronger than 1, even when the health intake refused the hit: a punch's on the part alone,
  // any other (a shot's, a laser's) on the whole stickman.
  void TakeDamage(float damage, CharacterInformation* info, const engine::Vector3& force,
                  DamageKind kind = DamageKind::Other);

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // A kill zone keeps killing what stays in it (a body revived or spawn-protected inside one).
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void FindOwners();
  // An impulse on this part, borne by its whole stickman (see HitPush).
  void Push(const engine::Vector3& impulse);
  // True when the contact is with a kill zone, or with a stickman's part that lies in one: the
  // dead piled on a kill zone belong to it, or a living stickman could rest on them for ever.
  bool InKillZone(const engine::Collision& collision);
  void TouchKillZone();

  int64_t killZoneStep_ = -10;  // the physics step in which this part last lay in a kill zone
};
