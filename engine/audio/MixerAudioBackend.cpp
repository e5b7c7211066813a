/*
 * Plays clips through SDL_mixer while keeping the summing of effects in its own bus. The game's
 * side picks a channel, records the voice id and volume there, and publishes the resulting gain in
 * an atomic. For each output block the audio thread first runs TakeVoice on the sounding channels,
 * which moves their samples to the bus, then RenderBus once, which puts the limited sum into the
 * stream. Decoded chunks and opened music are cached by clip id until the destructor frees them.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace engine {

namespace {
// Maps 0..1 to SDL_mixer's integer scale of 0 to 128: 0.5 gives 64, and values outside the range
// are clamped first.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no audio device (") + Mix_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  Mix_AllocateChannels(kChannels);
  backend->channels_.resize(kChannels);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The bus is built from the rate and channel count the mixer reports, which can differ from
  // those requested. Without a bus no effect is registered, and SDL_mixer sums the channels
  // itself.
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    backend->bus_ = std::make_unique<MixBus>(rate, channels, kChannels);
    Mix_SetPostMix(&MixerAudioBackend::RenderBus, backend.get());
  } else {
    Log::Warning("the audio device is not 16-bit: loud moments may clip");
  }
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops and the hook is removed before the chunks and music are freed. The bus is a
  // member, so it outlives this body and is still there for any callback until the device closes.
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltMusic();
  for (auto& [id, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (auto& [id, music] : music_) {
    if (music) Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.Id());
  if (it != chunks_.end()) return it->second;
  std::string error;
  SDL_RWops* rw = DataFile::Open(clip.File(), error);
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::Warning(clip.File().string(), ": cannot decode for playing (", rw ? Mix_GetError() : error, ")");
  // A failure is stored too, so a bad file is opened and warned about once, not at every play.
  chunks_[clip.Id()] = chunk;
  return chunk;
}

int MixerAudioBackend::ChannelOf(uint64_t voice) const {
  // Zero marks a channel without a voice, so looking it up would otherwise match the first unused
  // channel.
  if (voice == 0) return -1;
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].voice == voice) return static_cast<int>(i);
  }
  return -1;
}

int MixerAudioBackend::FreeChannel() const {
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    if (Mix_Playing(c) == 0) return c;
  }
  return -1;
}

// SDL_mixer's volume does the work when there is no bus; with one, it scales the silence the
// bus leaves behind.
void MixerAudioBackend::ApplyVolume(int channel) {
  const float gain = std::clamp(channels_[static_cast<size_t>(channel)].volume * effectsVolume_, 0.0f, 1.0f);
  // Relaxed order is enough because the gain stands alone: no other data is published along with
  // it.
  gains_[static_cast<size_t>(channel)].store(gain, std::memory_order_relaxed);
  Mix_Volume(channel, MixVolume(gain));
}

uint64_t MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // The channel is chosen here, not by SDL_mixer, so that the bus takes it before its first
  // block is mixed. A channel's effects go when it stops, so each play registers again.
  int channel = FreeChannel();
  if (channel < 0) return 0;  // every channel busy
  // A finished sound leaves its id here until the channel is reused, which is why IsPlaying also
  // asks the mixer. The counter advances only when the play succeeds.
  channels_[static_cast<size_t>(channel)] = Channel{next_, volume};
  // The gain must be in place before the channel starts, or its first block would use the previous
  // sound's.
  ApplyVolume(channel);
  if (bus_) Mix_RegisterEffect(channel, &MixerAudioBackend::TakeVoice, nullptr, this);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(channel);
    channels_[static_cast<size_t>(channel)].voice = 0;
    return 0;
  }
  return next_++;
}

void MixerAudioBackend::TakeVoice(int channel, void* samples, int bytes, void* backend) {
  auto* self = static_cast<MixerAudioBackend*>(backend);
  if (channel < 0 || channel >= kChannels) return;
  const float gain = self->gains_[static_cast<size_t>(channel)].load(std::memory_order_relaxed);
  self->bus_->AddVoice(channel, static_cast<const int16_t*>(samples), bytes / 2, gain);
  // The zeros keep the voice out of SDL_mixer's own sum; otherwise it would be heard a second time
  // beside the bus's copy.
  std::memset(samples, 0, static_cast<size_t>(bytes));
}

void MixerAudioBackend::RenderBus(void* backend, Uint8* stream, int bytes) {
  // By now the stream holds the music plus the silenced channels; bytes are halved because each
  // sample has 16 bits.
  static_cast<MixerAudioBackend*>(backend)->bus_->Render(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void MixerAudioBackend::Stop(uint64_t voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<size_t>(channel)].voice = 0;
}

bool MixerAudioBackend::IsPlaying(uint64_t voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(uint64_t voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[static_cast<size_t>(channel)].volume = volume;
  ApplyVolume(channel);
}

void MixerAudioBackend::SetEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) ApplyVolume(c);
}

void MixerAudioBackend::PlayMusic(const AudioClip& clip, bool loop) {
  auto it = music_.find(clip.Id());
  if (it == music_.end()) {
    // The music streams from its file while it plays: SDL_mixer closes the reader with it.
    std::string error;
    SDL_RWops* rw = DataFile::Open(clip.File(), error);
    Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m) Log::Warning(clip.File().string(), ": cannot open as music (", rw ? Mix_GetError() : error, ")");
    it = music_.emplace(clip.Id(), m).first;
  }
  if (!it->second) return;
  Mix_VolumeMusic(MixVolume(musicVolume_));
  // Music takes a number of plays, so 1 means once, whereas Mix_PlayChannel takes a number of
  // repeats, where once is 0.
  Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic() { Mix_HaltMusic(); }

bool MixerAudioBackend::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace engine
