#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

// The sum of every voice of one output block, in floating point, and its way out to 16 bits.
// Adding 16-bit voices one by one saturates at every step: four loud voices at once flatten into
// full-scale squares, and nothing after the sum can take that back. Here the voices add without
// a limit, the block already in the output (the music) joins them, and the whole passes one
// limiter before it is rounded, so the output never reaches full scale however many voices play.
class MixBus {
 public:
  MixBus(int rate, int channels, int voices, Limiter::Settings limit = {});

  // Adds `sampleCount` interleaved samples of `voice`, times `gain`, after what the voice added
  // before in this block: a looping voice comes in several pieces.
  void AddVoice(int voice, const int16_t* samples, int sampleCount, float gain);
  // Adds the voices to the `sampleCount` samples in `out`, limits them, writes them back and
  // starts the next block.
  void Render(int16_t* out, int sampleCount);

  int LatencyFrames() const { return limiter_.LatencyFrames(); }

 private:
  std::vector<float> sum_;
  std::vector<int> written_;  // samples each voice has added in this block
  Limiter limiter_;
  int channels_;
};

}  // namespace engine
