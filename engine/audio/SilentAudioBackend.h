#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps time: a voice counts as playing for its clip's length of real
// (unscaled) game time, so game logic that waits on sounds behaves as with a device.
class SilentAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  uint64_t Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override { voices_.erase(voice); }
  bool IsPlaying(uint64_t voice) const override;
  void SetVolume(uint64_t, float) override {}
  void SetEffectsVolume(float) override {}

  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override { musicPlaying_ = false; }
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float) override {}

 private:
  struct Voice {
    double ends;  // unscaled seconds; infinity when looping
  };
  std::map<uint64_t, Voice> voices_;
  uint64_t next_ = 1;
  bool musicPlaying_ = false;
  double musicEnds_ = 0.0;
};

}  // namespace engine
