#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A PCM WAV of silence with the given format.
void WriteWav(const fs::path& file, int rate, int channels, int bits, double seconds) {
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
  fs::path dir;
  std::unique_ptr<engine::AudioSystem> audio;
};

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

TEST_F(AudioTest, ABadFileIsNamedAndTheRestStillLoads) {
  std::ofstream(dir / "broken.wav") << "not a wave";
  engine::AudioLibrary library;
  std::string error;
  EXPECT_FALSE(library.LoadFolder(dir, error));
  EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
  EXPECT_TRUE(library.Get("hit"));
  EXPECT_TRUE(library.Get("music"));
  EXPECT_FALSE(library.Get("broken"));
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

}  // namespace
