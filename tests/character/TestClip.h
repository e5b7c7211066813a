#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"

// A short silent mono WAV written to the temp folder, so clips can be played through the silent
// audio backend, which counts a voice as playing for the clip's length.
inline std::shared_ptr<engine::AudioClip> MakeTestClip(const std::string& name, float seconds = 0.5f) {
  const int rate = 8000;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  // One file per process: test programs run in parallel and must not read each other's writes.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tumbra_test_" + std::to_string(getpid()) + "_" + name + ".wav");
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16(0);
  out.close();
  std::string error;
  auto clip = engine::AudioClip::Load(file, error);
  std::filesystem::remove(file);
  return clip;
}
