/*
 * Collects one output block in two stages: AddVoice sums each voice into a float buffer, then
 * Render adds what the output already holds, limits the total and clears the buffer for the next
 * block. All voices of a block must therefore be added before its Render.
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kFullScale = 32768.0f;
// Blocks are usually 1024 frames; a bigger one grows the buffer once.
constexpr int kBlockFrames = 4096;
}  // namespace

MixBus::MixBus(int rate, int channels, int voices, Limiter::Settings limit)
    : sum_(static_cast<size_t>(kBlockFrames * std::max(1, channels)), 0.0f),
      written_(static_cast<size_t>(std::max(0, voices)), 0),
      limiter_(rate, channels, limit),
      channels_(std::max(1, channels)) {}

void MixBus::AddVoice(int voice, const int16_t* samples, int sampleCount, float gain) {
  if (voice < 0 || voice >= static_cast<int>(written_.size()) || sampleCount <= 0) return;
  // The voice's own write position: pieces of 1500 and 548 samples land at 0 and 1500, while
  // another voice still starts at 0.
  int& at = written_[static_cast<size_t>(voice)];
  if (static_cast<size_t>(at + sampleCount) > sum_.size()) sum_.resize(static_cast<size_t>(at + sampleCount), 0.0f);
  const float scale = gain / kFullScale;
  float* to = sum_.data() + at;
  for (int i = 0; i < sampleCount; ++i) to[i] += static_cast<float>(samples[i]) * scale;
  at += sampleCount;
}

void MixBus::Render(int16_t* out, int sampleCount) {
  if (static_cast<size_t>(sampleCount) > sum_.size()) sum_.resize(static_cast<size_t>(sampleCount), 0.0f);
  for (int i = 0; i < sampleCount; ++i) sum_[static_cast<size_t>(i)] += static_cast<float>(out[i]) / kFullScale;
  limiter_.Process(sum_.data(), sampleCount / channels_);
  for (int i = 0; i < sampleCount; ++i) {
    // The positive end stops at 32767, the largest int16_t; 32768 would not fit.
    const float v = std::clamp(sum_[static_cast<size_t>(i)] * kFullScale, -kFullScale, kFullScale - 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v));
  }
  std::fill(sum_.begin(), sum_.end(), 0.0f);
  std::fill(written_.begin(), written_.end(), 0);
}

}  // namespace engine
