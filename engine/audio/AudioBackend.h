#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// Where sounds go: a real mixer or nowhere. A voice id names one playing sound; ids are never
// reused, so a stale id simply reads as stopped. Volumes are 0..1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual uint64_t Play(const AudioClip& clip, float volume, bool loop) = 0;  // 0 when it cannot play
  virtual void Stop(uint64_t voice) = 0;
  virtual bool IsPlaying(uint64_t voice) const = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void SetEffectsVolume(float volume) = 0;  // multiplies every voice

  virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
