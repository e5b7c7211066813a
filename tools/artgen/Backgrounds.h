#pragma once

#include <filesystem>

#include "BackgroundCount.h"
#include "Image.h"

namespace artgen {

// 1280 x 720 backdrops, kBackgroundCount of them: 0 dusk city, 1 desert, 2 snowy mountains,
// 3 factory, 4 night forest, 5 the menu's (which one the menu shows is content).
Image DrawBackground(int index);

// Writes art/bg_0.png ... bg_<kBackgroundCount - 1>.png under `artDir`.
void WriteBackgrounds(const std::filesystem::path& artDir);

}  // namespace artgen
