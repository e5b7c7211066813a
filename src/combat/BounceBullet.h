#pragma once

#include "combat/Bullet.h"

// A projectile that keeps its speed while the physics bounces it off things, for a limited
// number of contacts. It faces where it flies.
class BounceBullet : public Bullet {
 public:
  int bounceCount = 0;  // content; contacts left before it vanishes

  void LateUpdate() override;

 protected:
  void Fly() override {}
  void OnContact(const engine::Collision& collision) override;
};
