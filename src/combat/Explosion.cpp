/*
 * Sets off a blast once per call of Explode: sound, effect, then one pass over the colliders
 * within radius that pushes bodies, hurts parts and blows crates, and last a camera shake.
 * SetDamager has to come first when the blast should credit someone or carry a new damage.
 */
#include "combat/Explosion.h"

#include "character/CameraShakeController.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "combat/BombCrate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "progression/PersistenData.h"

using engine::Vector3;

namespace {
// The push scales with mass between these, so bodies of 5 to 500 kg get the same change of speed.
constexpr float kPushMassScale = 500.0f;
constexpr float kLightestShare = 0.01f;
constexpr float kUpwardsModifier = 1.0f;  // world units the push's centre is lowered by
const Vector3 kShake = Vector3::Up() * 4.0f;
}  // namespace

void Explosion::SetDamager(CharacterInformation* info, float dmg) {
  damager = info;
  damage = dmg;
}

void Explosion::Explode() {
  if (source && PersistenData::Sound()) source->Play();
  // Detached so that the effect does not go down with a parent that is destroyed.
  transform->SetParent(nullptr);
  engine::Destroy(gameObject, kEffectLife);
  if (particle) particle->Play();
  const Vector3 centre = transform->Position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius)) {
    engine::GameObject* go = c->gameObject;
    // A crate blown earlier in this loop runs its own blast before returning, so later entries may
    // already be destroyed.
    if (go->IsDestroyed()) continue;
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
      float strength = engine::Mathf::Clamp(rb->mass / kPushMassScale, kLightestShare, 1.0f) * force;
      rb->AddExplosionForce(strength, centre, radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
    if (auto* part = go->GetComponent<CharacterPart>(); part && damage > 0.0f) {
      float d = Vector3::Distance(centre, go->transform.Position());
      // Full damage at the centre, fading evenly: damage 100 and radius 4 give 75 at distance 1.
      part->TakeDamage(damage * (radius - d) / radius, damager.get(), Vector3::Zero(), DamageKind::Explosion);
    }
    if (auto* crate = go->GetComponent<BombCrate>()) crate->Blow(damager.get());
  }
  if (CameraShakeController* shake = CameraShakeController::Instance()) shake->AddShake(kShake);
}
