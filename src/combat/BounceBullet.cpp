#include "combat/BounceBullet.h"

#include <cmath>

#include "character/CharacterPart.h"
#include "combat/BombCrate.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void BounceBullet::LateUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  Vector3 v = rb->Velocity();
  if (v.SqrMagnitude() < 1e-8f) return;
  Vector3 dir = v.Normalized();
  rb->SetVelocity(dir * speed);
  Face(dir);
}

void BounceBullet::Face(const Vector3& dir) {
  // The up axis in the plane keeps the own x axis on the plane's normal, as at launch.
  Vector3 up(0.0f, -dir.z, dir.y);
  if (Vector3::Dot(up, transform->Up()) < 0.0f) up = -up;
  if (std::abs(dir.x) < 0.999f) transform->SetRotation(engine::Quaternion::LookRotation(dir, up));
}

void BounceBullet::Fly() {
  if (engine::Rigidbody* rb = body()) flight_ = rb->Velocity();
}

// The physics sweeps a shot this fast onto what it meets and stops it there without a rebound,
// so the rebound is made here: the speed going in, mirrored about the contact's normal.
void BounceBullet::Bounce(const engine::Collision& collision) {
  engine::Rigidbody* rb = body();
  if (!rb || collision.contacts.empty()) return;
  Vector3 n = collision.contacts[0].normal;
  n = Vector3(0.0f, n.y, n.z).Normalized();
  Vector3 v = flight_.SqrMagnitude() > 1e-8f ? flight_ : transform->Forward() * speed;
  float into = Vector3::Dot(v, n);
  if (into >= 0.0f) return;
  Vector3 dir = (v - n * (2.0f * into)).Normalized();
  rb->SetVelocity(dir * speed);
  flight_ = dir * speed;
  Face(dir);
}

void BounceBullet::OnContact(const engine::Collision& collision) {
  bounceCount -= 1;
  if (bounceCount <= 0) {
    Vanish();
    return;
  }
  if (CharacterPart* part = PartOf(collision)) {
    part->TakeDamage(damage, shooter.get(), transform->Forward() * knockBack, DamageKind::Bullet);
    Vanish();
    return;
  }
  if (BombCrate* crate = CrateOf(collision)) crate->Blow(shooter.get());
  Bounce(collision);
}
