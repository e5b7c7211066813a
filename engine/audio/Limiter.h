#pragma once

#include <vector>

namespace engine {

// A look-ahead peak limiter on interleaved frames. Every channel of a frame shares one gain, so
// the stereo image holds while it works. The gain is never above 1 and no sample leaves above
// the ceiling: the limiter sees each frame `lookAhead` seconds before it plays it and lowers the
// gain gradually over that time instead of in one step (a step is a click), then lets it recover
// over `release`. Quiet input passes unchanged, only delayed by the look-ahead.
class Limiter {
 public:
  struct Settings {
    float ceiling = 0.89f;      // full scale = 1; 0.89 is -1 dBFS
    float lookAhead = 0.0015f;  // seconds
    float release = 0.08f;      // seconds for the gain to recover about two thirds of the way to 1
  };

  Limiter(int rate, int channels, Settings settings);
  Limiter(int rate, int channels) : Limiter(rate, channels, Settings{}) {}

  // Limits `frameCount` frames of `channels` samples in place; what comes out is what went in
  // LatencyFrames() frames earlier. Blocks of any size give the same output as one long block.
  void Process(float* samples, int frameCount);

  int LatencyFrames() const { return lookAheadFrames_; }
  float Gain() const { return gain_; }  // the gain of the last frame out

 private:
  float Need(const float* frame) const;
  float NextGain() const;

  int channels_;
  int lookAheadFrames_;
  float ceiling_;
  float releaseStep_;  // share of the way to 1 the gain recovers per frame
  // The frames waiting to be played, oldest at `oldest_`, each with the gain it must not exceed
  // when it plays.
  std::vector<float> delayed_;
  std::vector<float> needs_;
  int oldest_ = 0;
  float gain_ = 1.0f;
};

}  // namespace engine
