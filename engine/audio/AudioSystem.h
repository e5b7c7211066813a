#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

// The game's sound output: effects and one music channel over a backend, with the sound and
// music switches the options drive. Asking for a device that cannot be opened (no driver, no
// hardware, SDL_AUDIODRIVER=dummy refusing) falls back to silence with one log line: the game
// never fails for lack of sound.
class AudioSystem {
 public:
  enum class Output { Device, Silent };

  explicit AudioSystem(Output output);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current() { return current_; }

  const char* BackendName() const { return backend_->Name(); }
  bool IsSilent() const { return silent_; }

  uint64_t Play(const AudioClip& clip, float volume, bool loop);
  void Stop(uint64_t voice) { backend_->Stop(voice); }
  bool IsPlaying(uint64_t voice) const { return voice != 0 && backend_->IsPlaying(voice); }
  void SetVolume(uint64_t voice, float volume) { backend_->SetVolume(voice, volume); }

  // Muted effects keep playing at zero volume, so looping sounds come back when unmuted.
  void SetSoundMuted(bool muted);
  bool SoundMuted() const { return soundMuted_; }
  void SetMusicMuted(bool muted);
  bool MusicMuted() const { return musicMuted_; }

  void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop = true);
  void StopMusic();
  bool IsMusicPlaying() const { return backend_->IsMusicPlaying(); }
  void SetMusicVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  const AudioClip* CurrentMusic() const { return music_.get(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  bool soundMuted_ = false, musicMuted_ = false;
  float musicVolume_ = 1.0f;
  std::shared_ptr<AudioClip> music_;
  static inline AudioSystem* current_ = nullptr;
};

}  // namespace engine
