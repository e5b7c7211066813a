/*
 * Places, aims and starts the stickman's particle effects on request, keeping no state of its own
 * between calls. Effects that need only a place go through PlayAt; those with a direction are
 * positioned, then turned, then played. A missing effect is skipped, so callers need not check
 * which ones a stickman has.
 */
#include "character/CharacterParticles.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kAimReach = 5.0f;  // world units ahead of a hit the damage spray points at

void PlayAt(engine::ParticleSystem* effect, const engine::Vector3& position) {
  if (!effect) return;
  effect->transform->SetPosition(position);
  effect->Play();
}
}  // namespace

void CharacterParticles::SetParticleColors(const engine::Color& c) {
  if (fallOutEffect) fallOutEffect->startColor = c;
  if (takeDamageEffect) takeDamageEffect->startColor = c;
}

void CharacterParticles::PlayFalloutEffect(const engine::Vector3& position, const engine::Vector3& euler) {
  if (!fallOutEffect) return;
  fallOutEffect->transform->SetPosition(position);
  fallOutEffect->transform->SetEulerAngles(euler);
  fallOutEffect->Play();
}

void CharacterParticles::PlayJumpEffect(const engine::Vector3& position) { PlayAt(jumpEffect, position); }

void CharacterParticles::PlayPunchEffect(const engine::Vector3& position, const engine::Vector3& target) {
  if (!punchEffect) return;
  // The position comes first because LookAt turns the effect from where it stands; the other order
  // would aim it from its last spot.
  punchEffect->transform->SetPosition(position);
  punchEffect->transform->LookAt(target);
  punchEffect->Play();
}

void CharacterParticles::PlayTakeDamageEffect(const engine::Vector3& position, const engine::Vector3& direction) {
  if (!takeDamageEffect) return;
  takeDamageEffect->transform->SetPosition(position);
  // From (0, 1, 0) with direction (0, 0, 8) the point is (0, 1, 5), so a stronger hit does not
  // move the aim point.
  takeDamageEffect->transform->LookAt(position + direction.Normalized() * kAimReach);
  takeDamageEffect->Play();
}

void CharacterParticles::PlayHealthEffect(const engine::Vector3& position) { PlayAt(healEffect, position); }

void CharacterParticles::PlayImmoEffect() {
  if (immoEffect) immoEffect->Play();
}

void CharacterParticles::StopImmoEffect() {
  if (immoEffect) immoEffect->Stop();
}

void CharacterParticles::PlayFreezeEffect(const engine::Vector3& position) { PlayAt(freezeEffect, position); }
