/*
 * Simulates playback by storing the time at which each voice or the music would end and comparing
 * it with the unscaled clock when asked.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

uint64_t SilentAudioBackend::Play(const AudioClip& clip, float, bool loop) {
  // Finished voices are dropped here so the map does not grow with every sound. Looping ones end
  // at infinity, so they stay until Stop.
  std::erase_if(voices_, [now = Time::UnscaledTimeAsDouble()](const auto& v) { return v.second.ends <= now; });
  uint64_t id = next_++;
  voices_[id] = Voice{loop ? kForever : Time::UnscaledTimeAsDouble() + clip.Length()};
  return id;
}

bool SilentAudioBackend::IsPlaying(uint64_t voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Time::UnscaledTimeAsDouble() < it->second.ends;
}

void SilentAudioBackend::PlayMusic(const AudioClip& clip, bool loop) {
  musicPlaying_ = true;
  musicEnds_ = loop ? kForever : Time::UnscaledTimeAsDouble() + clip.Length();
}

bool SilentAudioBackend::IsMusicPlaying() const { return musicPlaying_ && Time::UnscaledTimeAsDouble() < musicEnds_; }

}  // namespace engine
