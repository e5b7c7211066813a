/*
 * Turns a physics contact into punch damage. OnCollisionEnter first asks Counts, which weighs the
 * contact against the tuning and swing state of the CharacterFighting found in Awake, and then
 * damages the CharacterPart that was touched.
 */
#include "combat/CharacterPunch.h"

#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

void CharacterPunch::Awake() {
  if (!fighting) fighting = GetComponentInParent<CharacterFighting>();
  if (!info) info = GetComponentInParent<CharacterInformation>();
}

bool CharacterPunch::Counts(const engine::Collision& collision) const {
  if (!fighting) return false;
  const StickmanRecipe::Fighting& t = fighting->tuning;
  // Relative speed is compared, so a fast target can qualify the contact too; a speed equal to
  // contactSpeed passes.
  if (collision.relativeVelocity.Magnitude() < t.contactSpeed) return false;
  // A short punch strikes only at its start; a long one only once it swings forward. A punch of
  // exactly the boundary length is under neither rule.
  if (fighting->sincePunch > t.shortPunchWindow && t.punchTime < t.longPunch) return false;
  if (t.punchTime > t.longPunch && !fighting->isSwinging) return false;
  return isSetPunch;
}

void CharacterPunch::OnCollisionEnter(const engine::Collision& collision) {
  if (!Counts(collision)) return;
  // Counts returned true, so fighting is not null here. A contact without a rigidbody stops the
  // hit and damages nothing, whether or not info is alive.
  if (!collision.rigidbody) {
    fighting->StopHit();
    return;
  }
  if (!info || !info->isAlive) return;
  auto* part = collision.gameObject ? collision.gameObject->GetComponent<CharacterPart>() : nullptr;
  if (!part || !aimHelper) return;
  const StickmanRecipe::Fighting& t = fighting->tuning;
  part->TakeDamage(t.punchDamage, info, aimHelper->Value() * (forceMultiplier * t.punchKnockback),
                   DamageKind::Punch);
}
