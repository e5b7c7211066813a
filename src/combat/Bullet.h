#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BombCrate;
class CharacterInformation;
class CharacterPart;
namespace engine {
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine

// A projectile that flies straight at constant speed and hurts the first body part it hits.
// BounceBullet and Grenade replace its flight step and its contact handler: they meet things
// through the physics' contacts, a bullet through the sweep of its flight step.
class Bullet : public engine::Behaviour {
 public:
  float speed = 0.0f;      // content; units per second
  float knockBack = 0.0f;  // content; impulse a hit gives the body part, along the flight
  engine::Vector3 moveDirection;  // flight direction at launch; the direction of a hit's knock-back
  float damage = 0.0f;            // of a hit, set at launch
  engine::Ref<CharacterInformation> shooter;  // credited attacker; may be none
  engine::ParticleSystem* hitpar = nullptr;   // scene, optional; played where the flight ends

  // Launch, right after creation: into the play plane, on the shooter's layer, at full speed.
  void SetBullet(float damage, CharacterInformation* shooter);
  engine::Rigidbody* body() const;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override { Fly(); }
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  virtual void Fly();
  virtual void OnContact(const engine::Collision& collision);

  // The other side of a contact, if it is a body with one of these.
  static CharacterPart* PartOf(const engine::Collision& collision);
  static BombCrate* CrateOf(const engine::Collision& collision);
  static bool IsKillZone(const engine::Collision& collision);
  void HitEffect();
  // Gone at the end of the frame; no later contact of this frame counts.
  void Vanish();

  bool spent_ = false;
};
