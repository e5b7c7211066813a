#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Signal.h"

namespace artgen {

// 16-bit PCM, mono, little-endian RIFF/WAVE.
std::vector<std::uint8_t> EncodeWav(const Signal& signal);
void WriteWav(const std::filesystem::path& path, const Signal& signal);

}  // namespace artgen
