#pragma once

#include "combat/Bullet.h"

class Explosion;

// A projectile thrown under gravity that explodes on a stickman, or on the scenery contact that
// uses up its bounces. It has no fuse.
class Grenade : public Bullet {
 public:
  int bounceCount = 0;          // content; scenery contacts left before it explodes
  Explosion* explode = nullptr;  // scene; carried as a child until it goes off

  void Boom();

 protected:
  void Fly() override {}
  void OnContact(const engine::Collision& collision) override;
};
