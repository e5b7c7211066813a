#include "combat/Bullet.h"

#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "combat/BombCrate.h"
#include "combat/ProjectileRegistry.h"
#include "combat/Weapon.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

using engine::Vector3;

namespace {
// How long a detached hit effect lives, seconds.
constexpr float kHitEffectLife = 1.1f;
// A sweep goes on past at most this many guns, each this far beyond where it met one.
constexpr int kMostSkipped = 4;
constexpr float kSkipGap = 0.01f;
}  // namespace

void Bullet::Awake() { ProjectileRegistry::Add(this); }
void Bullet::OnDestroy() { ProjectileRegistry::Remove(this); }

engine::Rigidbody* Bullet::body() const { return GetComponent<engine::Rigidbody>(); }

void Bullet::SetBullet(float dmg, CharacterInformation* who) {
  if (who && who->mainRig) gameObject->SetLayerRecursively(who->mainRig->gameObject->layer);
  shooter = who;
  Vector3 p = transform->Position();
  transform->SetPosition({0.0f, p.y, p.z});
  // The flight direction is the in-plane part of the forward one. The up axis stays in the plane
  // too, so the own x axis is the plane's normal and a turn about it keeps the shot in the plane.
  Vector3 f = transform->Forward();
  Vector3 dir = Vector3(0.0f, f.y, f.z).Normalized();
  if (dir.SqrMagnitude() < 0.5f) dir = Vector3::Forward();
  Vector3 up(0.0f, -dir.z, dir.y);
  if (Vector3::Dot(up, transform->Up()) < 0.0f) up = -up;
  transform->SetRotation(engine::Quaternion::LookRotation(dir, up));
  damage = dmg;
  moveDirection = dir;
  if (engine::Rigidbody* rb = body()) rb->SetVelocity(dir * speed);
}

// The shot has no collider of its own: each step it sweeps the way it is about to fly, so that it
// can neither slip through a thin limb nor be stopped or turned aside by what it flies past.
void Bullet::Fly() {
  engine::Rigidbody* rb = body();
  if (!rb || spent_) return;
  Vector3 dir = transform->Forward();
  rb->SetVelocity(dir * speed);
  Vector3 origin = transform->Position();
  float reach = speed * engine::Time::FixedDeltaTime();
  const uint32_t mask = engine::Physics::LayerCollisionMask(gameObject->layer);
  for (int passed = 0; passed < kMostSkipped && reach > 0.0f; ++passed) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, reach, mask, hit)) return;
    // Loose and held guns are flown past.
    if (hit.rigidbody && hit.rigidbody->gameObject->GetComponent<Weapon>()) {
      origin = hit.point + dir * kSkipGap;
      reach -= hit.distance + kSkipGap;
      continue;
    }
    transform->SetPosition(hit.point);
    rb->SetVelocity(Vector3::Zero());
    engine::Collision contact;
    contact.collider = hit.collider;
    contact.rigidbody = hit.rigidbody;
    contact.gameObject = hit.rigidbody ? hit.rigidbody->gameObject : hit.collider->gameObject;
    contact.relativeVelocity = -dir * speed;
    contact.contacts.push_back({hit.point, -dir, 0.0f, nullptr, hit.collider});
    OnContact(contact);
    return;
  }
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
  if (!spent_) OnContact(collision);
}

void Bullet::OnContact(const engine::Collision& collision) {
  if (IsKillZone(collision)) {
    Vanish();
    return;
  }
  if (collision.rigidbody) {
    if (collision.rigidbody->gameObject->GetComponent<Weapon>()) return;  // flies on past loose guns
    if (CharacterPart* part = PartOf(collision)) {
      part->TakeDamage(damage, shooter.get(), moveDirection * knockBack, DamageKind::Bullet);
    } else if (BombCrate* crate = CrateOf(collision)) {
      crate->Blow(shooter.get());
    } else {
      HitEffect();
    }
    Vanish();
    return;
  }
  HitEffect();
  Vanish();
}

CharacterPart* Bullet::PartOf(const engine::Collision& collision) {
  return collision.rigidbody ? collision.rigidbody->gameObject->GetComponent<CharacterPart>() : nullptr;
}

BombCrate* Bullet::CrateOf(const engine::Collision& collision) {
  return collision.rigidbody ? collision.rigidbody->gameObject->GetComponent<BombCrate>() : nullptr;
}

bool Bullet::IsKillZone(const engine::Collision& collision) {
  return (collision.gameObject && collision.gameObject->CompareTag("KillOnTouch")) ||
         (collision.collider && collision.collider->gameObject->CompareTag("KillOnTouch"));
}

void Bullet::HitEffect() {
  if (!hitpar) return;
  hitpar->transform->SetParent(nullptr);
  hitpar->Play();
  engine::Destroy(hitpar->gameObject, kHitEffectLife);
  hitpar = nullptr;
}

void Bullet::Vanish() {
  spent_ = true;
  engine::Destroy(gameObject);
}
