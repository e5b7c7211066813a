#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "Signal.h"

namespace artgen {

inline constexpr int kEffectRate = 44100;

struct SoundEffect {
    std::string_view name;  // file name without extension
    Signal (*make)();
};

// Every one-shot the game plays, synthesised, peak-normalised.
const std::vector<SoundEffect>& SoundEffects();

// Writes sound/<name>.wav for every effect under `soundDir`.
void WriteSoundEffects(const std::filesystem::path& soundDir);

}  // namespace artgen
