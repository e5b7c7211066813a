#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Output output) {
  if (output == Output::Device) {
    std::string error;
    backend_ = MixerAudioBackend::Open(error);
    if (!backend_) Log::Info("sound is off: ", error);
  }
  // Must be read before the fallback below fills backend_, or it would be false even without a
  // device.
  silent_ = backend_ == nullptr;
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
  current_ = this;
}

AudioSystem::~AudioSystem() {
  backend_.reset();
  if (current_ == this) current_ = nullptr;
}

uint64_t AudioSystem::Play(const AudioClip& clip, float volume, bool loop) { return backend_->Play(clip, volume, loop); }

void AudioSystem::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  backend_->SetEffectsVolume(muted ? 0.0f : 1.0f);
}

void AudioSystem::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  backend_->SetMusicVolume(muted ? 0.0f : musicVolume_);
}

void AudioSystem::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) {
  if (!clip) return;
  music_ = std::move(clip);
  backend_->SetMusicVolume(musicMuted_ ? 0.0f : musicVolume_);
  backend_->PlayMusic(*music_, loop);
}

void AudioSystem::StopMusic() {
  backend_->StopMusic();
  music_.reset();
}

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  // While muted the volume is only remembered: 0.4 sends 0 now, and unmuting sends 0.4.
  backend_->SetMusicVolume(musicMuted_ ? 0.0f : volume);
}

}  // namespace engine
