#pragma once

#include <filesystem>

namespace artgen {

inline constexpr int kMusicRate = 22050;
// Every track's RMS over its whole loop, so the tracks play equally loud.
inline constexpr float kMusicLoudness = 0.16f;

// Writes music/<song>.wav for every song under `musicDir`, rendering them in parallel.
void WriteMusic(const std::filesystem::path& musicDir);

}  // namespace artgen
