#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/SceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

namespace fs = std::filesystem;

// A PCM WAV with the given format: silence, or (16-bit only) `wave` of the frame number on every
// channel.
void WriteWav(const fs::path& file, int rate, int channels, int bits, double seconds,
              int16_t (*wave)(uint32_t frame) = nullptr) {
  uint32_t frames = static_cast<uint32_t>(rate * seconds);
  uint32_t bytes = frames * channels * (bits / 8);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  out << "data";
  u32(bytes);
  if (wave && bits == 16) {
    for (uint32_t f = 0; f < frames; ++f) {
      const int16_t v = wave(f);
      for (int c = 0; c < channels; ++c) out.write(reinterpret_cast<const char*>(&v), 2);
    }
    return;
  }
  std::vector<char> silence(bytes, bits == 8 ? static_cast<char>(0x80) : 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    dir = fs::temp_directory_path() / ("tumbra_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteWav(dir / "hit.wav", 22050, 1, 16, 0.5);
    WriteWav(dir / "music.wav", 44100, 2, 16, 2.0);
  }
  void TearDown() override {
    scene.reset();
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    fs::remove_all(dir, ec);
    SceneFixture::TearDown();
  }
  std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    std::string error;
    auto clip = engine::AudioClip::Load(dir / name, error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  // Sound to SDL's disk driver, which writes what a device would play (here 44100 Hz stereo,
  // as the backend opens it) to a file, in real time.
  void OpenDiskDevice() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "device.raw").c_str(), 1);
    audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Device);
    ASSERT_FALSE(audio->IsSilent());
  }
  // Waits for the voices to play out, closes the device and reads what it played.
  std::vector<int16_t> Recording(const std::vector<uint64_t>& voices) {
    const auto anyPlaying = [&] {
      return std::any_of(voices.begin(), voices.end(), [&](uint64_t v) { return audio->IsPlaying(v); });
    };
    for (int i = 0; i < 300 && anyPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(anyPlaying()) << "the device never played the voices out";
    audio.reset();
    std::ifstream in(dir / "device.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }
  fs::path dir;
  std::unique_ptr<engine::AudioSystem> audio;
};

int16_t FullScaleSquare(uint32_t frame) { return (frame / 220) % 2 ? 32767 : -32767; }
int16_t Up(uint32_t) { return 30000; }
int16_t Down(uint32_t) { return -30000; }

TEST_F(AudioTest, ClipLengthComesFromTheHeader) {
  struct Case {
    int rate, channels, bits;
    double seconds;
  };
  for (Case c : {Case{22050, 1, 16, 0.5}, Case{44100, 2, 16, 1.25}, Case{11025, 1, 8, 2.0}}) {
    WriteWav(dir / "c.wav", c.rate, c.channels, c.bits, c.seconds);
    auto clip = Clip("c.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-3) << c.rate << "/" << c.channels << "/" << c.bits;
    EXPECT_EQ(clip->Name(), "c");
  }
}

// A folder of clips is what its index lists, never what lies in it: an Android package cannot
// list its assets.
TEST_F(AudioTest, AFolderLoadsWhatItsIndexLists) {
  std::ofstream(dir / "broken.wav") << "not a wave";
  WriteWav(dir / "stray.wav", 22050, 1, 16, 0.1);
  std::ofstream(dir / "index.txt") << "# written by the build\nhit.wav\nmusic.wav\n\nbroken.wav\n";
  engine::AudioLibrary library;
  std::string error;
  EXPECT_FALSE(library.LoadFolder(dir, error));
  EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
  EXPECT_TRUE(library.Get("hit"));
  EXPECT_TRUE(library.Get("music"));
  EXPECT_FALSE(library.Get("broken"));
  EXPECT_FALSE(library.Get("stray"));
  EXPECT_EQ(library.Count(), 2u);

  struct Case {
    const char* index;  // null: no index at all
    const char* named;  // what the error must name
  };
  for (Case c : {Case{nullptr, "index"}, Case{"hit.wav\ngone.wav\n", "gone.wav"}, Case{"../hit.wav\n", "../hit.wav"}}) {
    fs::path folder = dir / "case";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(dir / "hit.wav", folder / "hit.wav");
    if (c.index) std::ofstream(folder / "index.txt") << c.index;
    engine::AudioLibrary other;
    EXPECT_FALSE(other.LoadFolder(folder, error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  EXPECT_FALSE(library.LoadFolder(dir / "none", error));
  EXPECT_NE(error.find("none"), std::string::npos);
}

// Without a device, sounds still take their time: a source is playing while any of its
// overlapping one-shots lasts, in real time (a paused game still finishes its click).
TEST_F(AudioTest, SilentOneShotsOverlapAndLastTheirLength) {
  audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent);
  EXPECT_TRUE(audio->IsSilent());
  auto* source = scene->CreateObject("s")->AddComponent<engine::AudioSource>();
  auto hit = Clip("hit.wav");
  source->PlayOneShot(hit);
  Seconds(0.3f);
  source->PlayOneShot(hit);
  engine::Time::SetTimeScale(0.0f);
  Seconds(0.3f);
  EXPECT_TRUE(source->IsPlaying());  // the second is still going
  Seconds(0.3f);
  EXPECT_FALSE(source->IsPlaying());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStoppedOrDisabled) {
  audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent);
  auto* source = scene->CreateObject("s")->AddComponent<engine::AudioSource>();
  source->clip = Clip("hit.wav");
  source->loop = true;
  source->Play();
  Seconds(2.0f);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->gameObject->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlaysOnTheDummyDriverAndFallsBackToSilenceWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Device);
  EXPECT_FALSE(audio->IsSilent());
  EXPECT_STREQ(audio->BackendName(), "SDL_mixer");
  auto* source = scene->CreateObject("s")->AddComponent<engine::AudioSource>();
  source->PlayOneShot(Clip("hit.wav"));
  EXPECT_TRUE(source->IsPlaying());
  audio->PlayMusic(Clip("music.wav"));
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->SetMusicMuted(true);
  EXPECT_TRUE(audio->IsMusicPlaying());  // muted, not stopped
  audio->StopMusic();
  EXPECT_FALSE(audio->IsMusicPlaying());
  source->Stop();
  audio.reset();

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log::ClearLines();
  audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Device);
  EXPECT_TRUE(audio->IsSilent());
  EXPECT_TRUE(engine::Log::Contains("sound is off"));
  source->PlayOneShot(Clip("hit.wav"));
  EXPECT_TRUE(source->IsPlaying());
  audio->PlayMusic(Clip("music.wav"));
  EXPECT_TRUE(audio->IsMusicPlaying());
}

// Four voices of a full-scale square wave at once over full-scale music: what reaches the device
// is loud and never at full scale.
TEST_F(AudioTest, FourFullScaleVoicesOverMusicReachTheDeviceBelowFullScale) {
  WriteWav(dir / "loud.wav", 44100, 2, 16, 0.3, FullScaleSquare);
  WriteWav(dir / "loud_music.wav", 44100, 2, 16, 2.0, FullScaleSquare);
  OpenDiskDevice();
  audio->PlayMusic(Clip("loud_music.wav"));
  auto loud = Clip("loud.wav");
  std::vector<uint64_t> voices;
  for (int i = 0; i < 4; ++i) voices.push_back(audio->Play(*loud, 1.0f, false));
  for (uint64_t v : voices) ASSERT_NE(v, 0u);
  const std::vector<int16_t> samples = Recording(voices);
  ASSERT_GE(samples.size(), static_cast<size_t>(44100 * 2 * 0.3));
  int peak = 0, full = 0;
  for (int16_t s : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    full += std::abs(static_cast<int>(s)) >= 32767 ? 1 : 0;
  }
  EXPECT_EQ(full, 0) << "of " << samples.size() << " samples";
  EXPECT_GT(peak, 24000);
}

// Every voice is summed in full before the output is rounded: two loud voices up and two down
// cancel to silence. Summed the way SDL_mixer sums, one voice after the other into 16 bits, the
// first two would stop at full scale and the others take the mix far below zero.
TEST_F(AudioTest, LoudVoicesThatCancelLeaveTheDeviceSilent) {
  WriteWav(dir / "up.wav", 44100, 2, 16, 0.3, Up);
  WriteWav(dir / "down.wav", 44100, 2, 16, 0.3, Down);
  OpenDiskDevice();
  auto up = Clip("up.wav"), down = Clip("down.wav");
  std::vector<uint64_t> voices;
  for (const auto& clip : {up, up, down, down}) voices.push_back(audio->Play(*clip, 1.0f, false));
  const std::vector<int16_t> samples = Recording(voices);
  ASSERT_GE(samples.size(), static_cast<size_t>(44100 * 2 * 0.3));
  // The device may mix a block between two starts; a few blocks of 1024 frames may sound.
  const auto loud = std::count_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 1000; });
  EXPECT_LT(loud, 4 * 1024 * 2) << "of " << samples.size() << " samples";
}

}  // namespace
