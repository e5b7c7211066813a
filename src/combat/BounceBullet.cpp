#include "combat/BounceBullet.h"

#include "character/CharacterPart.h"
#include "combat/BombCrate.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void BounceBullet::LateUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  Vector3 v = rb->Velocity();
  if (v.SqrMagnitude() < 1e-8f) return;
  Vector3 dir = v.Normalized();
  rb->SetVelocity(dir * speed);
  // The up axis in the plane keeps the own x axis on the plane's normal, as at launch.
  Vector3 up(0.0f, -dir.z, dir.y);
  if (Vector3::Dot(up, transform->Up()) < 0.0f) up = -up;
  if (std::abs(dir.x) < 0.999f) transform->SetRotation(engine::Quaternion::LookRotation(dir, up));
}

void BounceBullet::OnContact(const engine::Collision& collision) {
  bounceCount -= 1;
  if (bounceCount <= 0) {
    Vanish();
    return;
  }
  if (CharacterPart* part = PartOf(collision)) {
    part->TakeDamage(damage, shooter.get(), transform->Forward() * kKnockback, DamageKind::Bullet);
    Vanish();
  } else if (BombCrate* crate = CrateOf(collision)) {
    crate->Blow(shooter.get());
  }
}
