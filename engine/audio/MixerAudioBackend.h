#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixBus.h"

namespace engine {

// SDL_mixer on the default device: effects on mixing channels, music streamed from its file.
// Clips are decoded on first play and kept. SDL_mixer's own sum of the channels saturates at
// every voice, so each channel hands its samples to a MixBus instead (an effect that takes the
// samples and leaves silence behind) and the bus adds them to the music and limits the whole in
// SDL_mixer's post-mix hook, which is therefore this backend's alone.
class MixerAudioBackend : public AudioBackend {
 public:
  // Null when no device opens; `error` then says why.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  const char* Name() const override { return "SDL_mixer"; }
  uint64_t Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override;
  bool IsPlaying(uint64_t voice) const override;
  void SetVolume(uint64_t voice, float volume) override;
  void SetEffectsVolume(float volume) override;

  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;

 private:
  static constexpr int kChannels = 32;

  MixerAudioBackend() = default;
  int ChannelOf(uint64_t voice) const;
  int FreeChannel() const;
  Mix_Chunk* Chunk(const AudioClip& clip);
  void ApplyVolume(int channel);
  // On SDL's audio thread, while SDL holds the device's lock.
  static void TakeVoice(int channel, void* samples, int bytes, void* backend);
  static void RenderBus(void* backend, Uint8* stream, int bytes);

  struct Channel {
    uint64_t voice = 0;
    float volume = 1.0f;
  };
  std::vector<Channel> channels_;
  std::unique_ptr<MixBus> bus_;  // null when the device's format is not 16-bit
  // Each channel's volume times the effects volume, read by the audio thread.
  std::array<std::atomic<float>, kChannels> gains_{};
  std::map<uint64_t, Mix_Chunk*> chunks_;  // by clip id; null when the clip failed to decode
  std::map<uint64_t, Mix_Music*> music_;
  uint64_t next_ = 1;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
