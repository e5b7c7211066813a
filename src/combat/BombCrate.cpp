/*
 * Shots, neighbouring blasts and the crate's own fuse all end in Blow, which fires the child
 * explosion and destroys the crate, while touching a kill zone destroys it silently. Both ways out
 * set blown_, so whichever comes first shuts out the other.
 */
#include "combat/BombCrate.h"

#include "combat/Explosion.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void BombCrate::Start() {
  damage = blastDamage;
  explode = GetComponentInChildren<Explosion>(true);
  if (explode) {
    explode->radius = blastRadius;
    explode->damage = blastDamage;
  }
}

void BombCrate::Update() {
  if (!autoExplode || blown_) return;
  // With 0.5 s left and frames of 0.2 s, the fuse reads 0.3, 0.1, then -0.1 and blows on the third
  // frame, crediting nobody.
  explodeAfter -= engine::Time::DeltaTime();
  if (explodeAfter <= 0.0f) Blow(nullptr);
}

void BombCrate::FixedUpdate() {
  auto* rb = GetComponent<engine::Rigidbody>();
  if (!rb) return;
  engine::Vector3 w = rb->AngularVelocity();
  // The plane's normal is x, so that spin is kept as it is.
  if (w.y != 0.0f || w.z != 0.0f) rb->SetAngularVelocity({w.x, 0.0f, 0.0f});
}

void BombCrate::OnCollisionEnter(const engine::Collision& collision) {
  bool killZone = (collision.gameObject && collision.gameObject->CompareTag("KillOnTouch")) ||
                  (collision.collider && collision.collider->gameObject->CompareTag("KillOnTouch"));
  if (!killZone || blown_) return;
  blown_ = true;
  engine::Destroy(gameObject);
}

void BombCrate::Blow(CharacterInformation* shooter) {
  if (blown_) return;
  blown_ = true;
  // Off at once, so that the blast chain this sets off cannot find this crate again.
  if (auto* col = GetComponentInChildren<engine::Collider>()) col->SetEnabled(false);
  if (explode) {
    Explosion* e = explode;
    explode = nullptr;
    e->SetDamager(shooter, damage);
    // Detached first, because destroying the crate takes its children along and would cut the
    // effect short.
    e->transform->SetParent(nullptr);
    e->Explode();
    engine::Destroy(e->gameObject, Explosion::kSpentLife);
  }
  engine::Destroy(gameObject);
}
