#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CharacterInformation;
namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

// A blast: pushes every body in its radius, hurts body parts with a linear falloff from the
// centre and sets off the crates it reaches, which blow in the same call (depth first).
class Explosion : public engine::Behaviour {
 public:
  // Seconds an exploded object lives on for its effect, when its owner schedules nothing sooner.
  static constexpr float kEffectLife = 5.0f;
  // Seconds grenades and crates give the explosion they set off.
  static constexpr float kSpentLife = 4.0f;

  engine::Ref<CharacterInformation> damager;  // credited attacker; may be none
  engine::ParticleSystem* particle = nullptr;  // scene
  engine::AudioSource* source = nullptr;       // scene; the blast sound
  float radius = 0.0f;  // content (crates force their own); world units, reach of push and damage
  float force = 0.0f;   // content; strength of the push on a body of 500 kg or more
  float damage = 0.0f;  // at the centre; 0 = a push only

  void SetDamager(CharacterInformation* info, float dmg);
  void Explode();
};
