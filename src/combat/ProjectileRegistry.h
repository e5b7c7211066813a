#pragma once

#include <vector>

#include "engine/core/Ref.h"

class Bullet;

// Every projectile in flight, so that a cleared wave or a left match can remove them all: a shot
// that hits nothing flies on until then.
class ProjectileRegistry {
 public:
  static void Add(Bullet* bullet);
  static void Remove(Bullet* bullet);
  // The projectiles in flight, in launch order.
  static std::vector<Bullet*> Live();
  static void DestroyAll();

 private:
  static std::vector<engine::Ref<Bullet>>& Entries();
};
