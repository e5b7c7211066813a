#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/MixBus.h"

namespace {

constexpr int kRate = 44100;
const engine::Limiter::Settings kDefaults{};

// Interleaved stereo, both channels alike unless a maker says otherwise.
std::vector<float> Stereo(int frames, float (*at)(int frame)) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) out[2 * f] = out[2 * f + 1] = at(f);
  return out;
}

std::vector<float> Noise(int frames, float amplitude, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-amplitude, amplitude);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (float& s : out) s = u(rng);
  return out;
}

std::vector<float> Limited(std::vector<float> in, engine::Limiter::Settings settings = kDefaults) {
  engine::Limiter limiter(kRate, 2, settings);
  limiter.Process(in.data(), static_cast<int>(in.size() / 2));
  return in;
}

float Peak(const std::vector<float>& v) {
  float peak = 0.0f;
  for (float s : v) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(Limiter, QuietSoundPassesUnchangedOnlyDelayedByTheLookAhead) {
  const std::vector<float> in = Noise(20000, kDefaults.ceiling, 3);
  const std::vector<float> out = Limited(in);
  const int latency = engine::Limiter(kRate, 2).LatencyFrames();
  EXPECT_GT(latency, 0);
  for (int i = 0; i < latency * 2; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], 0.0f) << i;
  for (size_t i = static_cast<size_t>(latency) * 2; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - latency * 2]) << i;
}

// Whatever comes in, nothing goes out above the ceiling, nothing comes out louder than it went in,
// and both channels of a frame are scaled alike.
TEST(Limiter, NoSampleLeavesAboveTheCeilingAndTheGainNeverExceedsOne) {
  struct Case {
    std::string name;
    std::vector<float> in;
  };
  std::vector<Case> cases;
  for (int voices : {1, 2, 4, 8, 32}) {
    // `voices` full-scale square waves in phase: the worst a sum of voices can do.
    std::vector<float> in = Stereo(30000, [](int f) { return (f / 50) % 2 ? 1.0f : -1.0f; });
    for (float& s : in) s *= static_cast<float>(voices);
    cases.push_back({std::to_string(voices) + " square voices", in});
  }
  cases.push_back({"one huge sample after silence", Stereo(5000, [](int f) { return f == 3000 ? 8.0f : 0.0f; })});
  cases.push_back({"loud noise", Noise(30000, 3.0f, 7)});
  cases.push_back({"quiet then loud", Stereo(30000, [](int f) { return (f < 15000 ? 0.2f : 5.0f) * std::sin(f * 0.05f); })});
  std::vector<float> oneSided = Noise(30000, 4.0f, 9);
  for (size_t i = 0; i < oneSided.size(); i += 2) oneSided[i] *= 0.01f;  // loud on the right only
  cases.push_back({"loud on one side", oneSided});
  for (float lookAhead : {0.0f, kDefaults.lookAhead, 0.01f}) {
    engine::Limiter::Settings settings;
    settings.lookAhead = lookAhead;
    const int latency = engine::Limiter(kRate, 2, settings).LatencyFrames();
    for (const Case& c : cases) {
      const std::vector<float> out = Limited(c.in, settings);
      const std::string label = c.name + ", look-ahead " + std::to_string(latency) + " frames";
      EXPECT_LE(Peak(out), settings.ceiling * (1.0f + 1e-6f)) << label;
      EXPECT_GT(Peak(out), 0.5f * settings.ceiling) << label;  // limited, not silenced
      for (size_t f = static_cast<size_t>(latency); f < out.size() / 2; ++f) {
        const float* x = &c.in[2 * (f - latency)];
        const float* y = &out[2 * f];
        ASSERT_LE(std::fabs(y[0]), std::fabs(x[0]) * (1.0f + 1e-6f)) << label << " frame " << f;
        ASSERT_LE(std::fabs(y[1]), std::fabs(x[1]) * (1.0f + 1e-6f)) << label << " frame " << f;
        if (x[0] != 0.0f && x[1] != 0.0f) {
          ASSERT_NEAR(y[0] / x[0], y[1] / x[1], 1e-5f) << label << " frame " << f;
        }
      }
    }
  }
}

// A steady tone that turns loud and quiet again: the gain eases down over the look-ahead, before
// the loud part plays, holds the ceiling through it and recovers afterwards.
TEST(Limiter, TheGainEasesDownAheadOfALoudPartAndRecoversAfterIt) {
  const int loudFrom = 10000, loudTo = 20000;
  const std::vector<float> in =
      Stereo(60000, [](int f) { return f >= 10000 && f < 20000 ? 4.0f : 0.5f; });
  const std::vector<float> out = Limited(in);
  const int latency = engine::Limiter(kRate, 2).LatencyFrames();
  std::vector<float> gain;
  for (size_t f = static_cast<size_t>(latency); f < out.size() / 2; ++f) gain.push_back(out[2 * f] / in[2 * (f - latency)]);
  const float full = kDefaults.ceiling / 4.0f;
  EXPECT_FLOAT_EQ(gain[loudFrom - latency - 1], 1.0f);  // untouched until the loud part is in sight
  EXPECT_LT(gain[loudFrom - latency / 2], 1.0f);       // already on the way down
  EXPECT_LE(gain[loudFrom], full * (1.0f + 1e-6f));
  float biggestStep = 0.0f;
  for (int f = loudFrom - latency; f <= loudFrom; ++f) biggestStep = std::max(biggestStep, gain[f - 1] - gain[f]);
  EXPECT_LT(biggestStep, (1.0f - full) / 4.0f) << "the gain falls in one step: a click";
  for (int f = loudFrom; f < loudTo; ++f) ASSERT_NEAR(gain[f], full, 1e-5f) << f;
  const int tenReleases = static_cast<int>(10.0f * kDefaults.release * kRate);
  EXPECT_GT(gain[loudTo + tenReleases], 0.999f);
  EXPECT_LT(gain[loudTo + 10], 1.0f);  // eases back, not at once
}

// The audio device hands the mix over in blocks of its own size.
TEST(Limiter, BlocksOfAnySizeGiveTheSameOutputAsOneBlock) {
  std::vector<float> in = Noise(40000, 0.5f, 11);
  for (size_t i = 20000; i < 26000; ++i) in[i] *= 8.0f;
  const std::vector<float> whole = Limited(in);
  for (int block : {1, 7, 333, 1024}) {
    engine::Limiter limiter(kRate, 2);
    std::vector<float> pieces = in;
    for (int f = 0; f < static_cast<int>(pieces.size() / 2); f += block) {
      limiter.Process(pieces.data() + 2 * f, std::min(block, static_cast<int>(pieces.size() / 2) - f));
    }
    EXPECT_EQ(pieces, whole) << "blocks of " << block;
  }
}

std::vector<int16_t> Square(int samples, int16_t amplitude, int period) {
  std::vector<int16_t> out(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) out[static_cast<size_t>(i)] = (i / period) % 2 ? amplitude : static_cast<int16_t>(-amplitude);
  return out;
}

// Without anything to limit, the bus is a plain sum: voices at their gains, each piece of a
// voice after the one before, and the music already in the block.
TEST(MixBus, QuietVoicesAddExactlyAndInOrder) {
  engine::Limiter::Settings noDelay;
  noDelay.lookAhead = 0.0f;
  engine::MixBus bus(kRate, 2, 4, noDelay);
  const std::vector<int16_t> a = Square(200, 3000, 10), b = Square(100, 1000, 7), c = Square(300, 2000, 13);
  std::vector<int16_t> out = Square(400, 500, 17);  // the music
  const std::vector<int16_t> music = out;
  bus.AddVoice(0, a.data(), 200, 1.0f);
  bus.AddVoice(0, b.data(), 100, 1.0f);  // the voice looped inside the block
  bus.AddVoice(3, c.data(), 300, 0.5f);
  bus.AddVoice(9, c.data(), 300, 1.0f);  // no such voice
  bus.Render(out.data(), 400);
  for (size_t i = 0; i < out.size(); ++i) {
    int expected = music[i] + (i < 300 ? c[i] / 2 : 0) + (i < 200 ? a[i] : i < 300 ? b[i - 200] : 0);
    ASSERT_NEAR(out[i], expected, 1) << i;
  }
  std::vector<int16_t> next(400, 0);
  bus.AddVoice(0, b.data(), 100, 1.0f);
  bus.Render(next.data(), 400);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(next[i], b[i]) << "a new block starts every voice at its start";
  for (size_t i = 100; i < 400; ++i) ASSERT_EQ(next[i], 0) << "a new block starts empty";
}

// Voices add in full before anything is limited: loud ones that cancel leave loud music as it
// was. A sum that saturated on the way would have flattened the first two voices at full scale
// and taken the other two off that.
TEST(MixBus, LoudVoicesThatCancelLeaveTheMusicAsItWas) {
  engine::Limiter::Settings noDelay;
  noDelay.lookAhead = 0.0f;
  engine::MixBus bus(kRate, 2, 4, noDelay);
  const std::vector<int16_t> up(512, 30000), down(512, -30000);
  std::vector<int16_t> out(512, 24000);
  bus.AddVoice(0, up.data(), 512, 1.0f);
  bus.AddVoice(1, up.data(), 512, 1.0f);
  bus.AddVoice(2, down.data(), 512, 1.0f);
  bus.AddVoice(3, down.data(), 512, 1.0f);
  bus.Render(out.data(), 512);
  for (int16_t s : out) ASSERT_EQ(s, 24000);
}

// However many voices play at full volume over full-scale music, no sample of the device's
// 16-bit output reaches full scale, and the mix stays loud.
TEST(MixBus, ManyFullScaleVoicesOverTheMusicStayBelowFullScale) {
  for (int voices : {1, 4, 8, 32}) {
    engine::MixBus bus(kRate, 2, 32);
    int16_t peak = 0;
    for (int block = 0; block < 20; ++block) {
      std::vector<int16_t> out = Square(2048, 32767, 40);
      for (int v = 0; v < voices; ++v) {
        const std::vector<int16_t> voice = Square(2048, 32767, 40 + v % 3);
        bus.AddVoice(v, voice.data(), 2048, 1.0f);
      }
      bus.Render(out.data(), 2048);
      for (int16_t s : out) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    }
    EXPECT_LT(peak, 32767) << voices << " voices";
    EXPECT_GT(peak, 0.8f * kDefaults.ceiling * 32767) << voices << " voices";
  }
}

}  // namespace
