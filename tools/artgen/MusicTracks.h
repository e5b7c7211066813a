#pragma once

#include <filesystem>

namespace artgen {

inline constexpr int kMusicRate = 22050;

// Writes music/<song>.wav for every song under `musicDir`, rendering them in parallel.
void WriteMusic(const std::filesystem::path& musicDir);

}  // namespace artgen
