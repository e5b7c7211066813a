/*
 * Turns contact with a surface into hazard damage, with no attacker and no push. Both callbacks go
 * through PartOf, whose null covers a disarmed surface, a missing collider and anything but a body
 * part.
 */
#include "combat/TouchMeAndTakeDamage.h"

#include "character/CharacterPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

using engine::Vector3;

CharacterPart* TouchMeAndTakeDamage::PartOf(const engine::Collision& collision) const {
  if (!armed) return nullptr;
  return collision.collider ? collision.collider->gameObject->GetComponent<CharacterPart>() : nullptr;
}

void TouchMeAndTakeDamage::OnCollisionEnter(const engine::Collision& collision) {
  if (CharacterPart* part = PartOf(collision)) part->TakeDamage(damage, nullptr, Vector3::Zero(), DamageKind::Hazard);
}

void TouchMeAndTakeDamage::OnCollisionStay(const engine::Collision& collision) {
  if (CharacterPart* part = PartOf(collision)) {
    // With damage 20, stayPerSecond 0.5 and a 0.02 s step, each step offers 0.2.
    float share = damage * stayPerSecond * engine::Time::FixedDeltaTime();
    part->TakeDamage(share, nullptr, Vector3::Zero(), DamageKind::Hazard);
  }
}
