/*
 * Plays a sound clip once on entry, at the main camera's position, or at the world origin when
 * there is no main camera.
 */
#include "character/PlaySoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

void PlaySoundScript::OnStateEnter() {
  if (!soundClip) return;
  engine::Camera* camera = engine::Camera::Main();
  engine::Vector3 at = camera ? camera->transform->Position() : engine::Vector3::Zero();
  engine::AudioSource::PlayClipAtPoint(soundClip, at);
}
