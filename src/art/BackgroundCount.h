#pragma once

// Background pictures the art generator draws (art/bg_0.png ...) and the game loads: five arena
// groups and the menu's. The generator's build reads this number too, so it stays a plain
// literal on one line.
inline constexpr int kBackgroundCount = 6;
