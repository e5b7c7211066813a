/*
 * Keeps one program-wide list of references to bullets: Add appends, Remove erases, and both sweep
 * out references that have gone null. Live copies out pointers to those not yet marked destroyed.
 */
#include "combat/ProjectileRegistry.h"

#include <algorithm>

#include "combat/Bullet.h"
#include "engine/core/Scene.h"

std::vector<engine::Ref<Bullet>>& ProjectileRegistry::Entries() {
  static std::vector<engine::Ref<Bullet>> entries;
  return entries;
}

void ProjectileRegistry::Add(Bullet* bullet) {
  // Entries of projectiles destroyed without their OnDestroy (a scene torn down at once) go here.
  std::erase_if(Entries(), [](const engine::Ref<Bullet>& r) { return !r; });
  Entries().emplace_back(bullet);
}

void ProjectileRegistry::Remove(Bullet* bullet) {
  std::erase_if(Entries(), [bullet](const engine::Ref<Bullet>& r) { return !r || r.get() == bullet; });
}

std::vector<Bullet*> ProjectileRegistry::Live() {
  std::vector<Bullet*> live;
  for (const engine::Ref<Bullet>& r : Entries()) {
    if (r && !r->gameObject->IsDestroyed()) live.push_back(r.get());
  }
  return live;
}

void ProjectileRegistry::DestroyAll() {
  // Looping over Live's copy stays valid even if a destroy leads to Remove and shifts the entries.
  for (Bullet* b : Live()) engine::Destroy(b->gameObject);
}
