/*
 * Plays clips through the current AudioSystem, keeping one main voice and a list of one-shot
 * voices by id. Without a system, playing does nothing and IsPlaying is false.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// Drops finished one-shots, or all of them when there is no system. PlayOneShot calls it first, so
// the list doesn't grow with every sound played.
void AudioSource::Forget() {
  AudioSystem* audio = AudioSystem::Current();
  std::erase_if(oneShots_, [audio](const Voice& v) { return !audio || !audio->IsPlaying(v.id); });
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !clip) return;
  // A source has one main voice, so playing again restarts it rather than layering.
  if (main_) audio->Stop(main_);
  main_ = audio->Play(*clip, volume, loop);
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio) {
    if (main_) audio->Stop(main_);
    for (const Voice& v : oneShots_) audio->Stop(v.id);
  }
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !oneShot) return;
  Forget();
  // An id of 0 means nothing started. The scale is stored so SetVolume can reapply it: scale 0.5
  // at volume 0.8 plays at 0.4.
  if (uint64_t id = audio->Play(*oneShot, volume * volumeScale, false)) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::IsPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return false;
  if (audio->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [audio](const Voice& v) { return audio->IsPlaying(v.id); });
}

void AudioSource::SetVolume(float v) {
  volume = v;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  audio->SetVolume(main_, v);
  for (const Voice& one : oneShots_) audio->SetVolume(one.id, v * one.scale);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3&, float volume) {
  if (AudioSystem* audio = AudioSystem::Current(); audio && clip) audio->Play(*clip, volume, false);
}

}  // namespace engine
