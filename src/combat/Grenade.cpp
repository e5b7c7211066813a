/*
 * Decides what each contact does to a flying grenade: a kill zone removes it without a blast, a
 * stickman part sets it off, a crate blows in its place, and scenery wears down its bounces.
 */
#include "combat/Grenade.h"

#include "combat/BombCrate.h"
#include "combat/Explosion.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"

void Grenade::OnContact(const engine::Collision& collision) {
  if (IsKillZone(collision)) {
    Vanish();
    return;
  }
  bounceCount -= 1;
  if (collision.rigidbody) {
    if (PartOf(collision)) {
      Boom();
    } else if (BombCrate* crate = CrateOf(collision)) {
      crate->Blow(shooter.get());
    }
    return;
  }
  // With bounceCount 2, the second scenery contact explodes.
  if (bounceCount <= 0) Boom();
}

void Grenade::Boom() {
  if (spent_) return;
  if (explode) {
    explode->SetDamager(shooter.get(), damage);
    explode->transform->SetParent(nullptr);
    explode->Explode();
    engine::Destroy(explode->gameObject, Explosion::kSpentLife);
    explode = nullptr;
  }
  Vanish();
}
