#pragma once

#include <filesystem>

#include "Image.h"

namespace artgen {

inline constexpr int kBackgroundCount = 6;
inline constexpr int kMenuBackground = 5;

// 1280 x 720 arena backdrops: 0 dusk city, 1 desert, 2 snowy mountains, 3 factory,
// 4 night forest, 5 the main menu.
Image DrawBackground(int index);

// Writes art/bg_0.png ... bg_5.png under `artDir`.
void WriteBackgrounds(const std::filesystem::path& artDir);

}  // namespace artgen
