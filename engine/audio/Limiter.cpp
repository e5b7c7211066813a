#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int rate, int channels, Settings settings)
    : channels_(std::max(1, channels)),
      lookAheadFrames_(std::max(0, static_cast<int>(std::lround(settings.lookAhead * static_cast<float>(rate))))),
      ceiling_(settings.ceiling),
      releaseStep_(1.0f - std::exp(-1.0f / std::max(1.0f, settings.release * static_cast<float>(rate)))),
      delayed_(static_cast<size_t>((lookAheadFrames_ + 1) * channels_), 0.0f),
      needs_(static_cast<size_t>(lookAheadFrames_ + 1), 1.0f) {}

float Limiter::Need(const float* frame) const {
  float peak = 0.0f;
  for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
  return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

// Each waiting frame asks for the gain to be at or under its need by the time it plays. A frame
// with `left` steps to go (1 for the one playing now) is served by covering 1/left of the
// distance now: repeated every step, that lands on its need exactly when it plays. Otherwise the
// gain recovers, but never above a need that is still waiting.
float Limiter::NextGain() const {
  const int slots = lookAheadFrames_ + 1;
  float next = gain_ + (1.0f - gain_) * releaseStep_;
  for (int i = 0; i < slots; ++i) {
    const int age = (oldest_ + slots - 1 - i) % slots;  // 0 for the newest
    const float need = needs_[static_cast<size_t>(i)];
    const float left = static_cast<float>(slots - age);
    next = std::min(next, need < gain_ ? gain_ - (gain_ - need) / left : need);
  }
  return next;
}

void Limiter::Process(float* samples, int frameCount) {
  const int slots = lookAheadFrames_ + 1;
  for (int f = 0; f < frameCount; ++f) {
    float* frame = samples + static_cast<size_t>(f) * channels_;
    // The newest frame takes the slot of the one played last; the oldest is the next slot on.
    const int newest = (oldest_ + slots - 1) % slots;
    float* slot = delayed_.data() + static_cast<size_t>(newest) * channels_;
    std::copy(frame, frame + channels_, slot);
    needs_[static_cast<size_t>(newest)] = Need(frame);
    gain_ = NextGain();
    const float* playing = delayed_.data() + static_cast<size_t>(oldest_) * channels_;
    for (int c = 0; c < channels_; ++c) frame[c] = playing[c] * gain_;
    oldest_ = (oldest_ + 1) % slots;
  }
}

}  // namespace engine
