#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}

// The stickman's seven particle effects; each is moved to where it happens and played.
class CharacterParticles : public engine::Behaviour {
 public:
  engine::ParticleSystem* fallOutEffect = nullptr;     // scene; tinted in the slot colour
  engine::ParticleSystem* jumpEffect = nullptr;        // scene
  engine::ParticleSystem* punchEffect = nullptr;       // scene
  engine::ParticleSystem* takeDamageEffect = nullptr;  // scene; tinted in the slot colour
  engine::ParticleSystem* healEffect = nullptr;        // scene
  engine::ParticleSystem* immoEffect = nullptr;        // scene
  engine::ParticleSystem* freezeEffect = nullptr;      // scene

  void SetParticleColors(const engine::Color& c);
  void PlayFalloutEffect(const engine::Vector3& position, const engine::Vector3& euler);
  void PlayJumpEffect(const engine::Vector3& position);
  void PlayPunchEffect(const engine::Vector3& position, const engine::Vector3& target);
  void PlayTakeDamageEffect(const engine::Vector3& position, const engine::Vector3& direction);
  void PlayHealthEffect(const engine::Vector3& position);
  void PlayImmoEffect();
  void StopImmoEffect();
  void PlayFreezeEffect(const engine::Vector3& position);
};
