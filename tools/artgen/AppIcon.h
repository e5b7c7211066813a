#pragma once

#include <filesystem>

namespace artgen {

// The application icon the desktop entry shows: a stickman throwing a punch on a rounded tile.
inline constexpr int kAppIconSize = 256;  // pixels, square

// Writes tumbra.png (kAppIconSize square) under `iconDir`.
void WriteAppIcon(const std::filesystem::path& iconDir);

}  // namespace artgen
