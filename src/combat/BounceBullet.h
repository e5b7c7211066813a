#pragma once

#include "combat/Bullet.h"

// A projectile that keeps its speed while bouncing off things, for a limited number of contacts.
// It faces where it flies.
class BounceBullet : public Bullet {
 public:
  int bounceCount = 0;  // content; contacts left before it vanishes

  void LateUpdate() override;

 protected:
  void Fly() override;
  void OnContact(const engine::Collision& collision) override;

 private:
  void Face(const engine::Vector3& dir);
  void Bounce(const engine::Collision& collision);

  engine::Vector3 flight_;  // velocity going into the last physics step
};
