#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "MusicTracks.h"
#include "Signal.h"

namespace artgen {

inline constexpr int kEffectRate = 44100;

// The effects' place in the mix. Each is first shaped to the peak its design gives it, then
// taken down by kEffectHeadroom, so that a few voices at once (four stickmen punching) still
// add up below full scale; an effect whose loudest 100 ms is still louder than kEffectLoudness
// comes down to it, so no effect is louder than the music (mastered to kMusicLoudness).
inline constexpr float kEffectHeadroom = 0.5f;
inline constexpr float kEffectLoudness = 0.8f * kMusicLoudness;  // RMS, 2 dB under the music
inline constexpr double kLoudnessWindow = 0.1;  // seconds

struct SoundEffect {
    std::string_view name;  // file name without extension
    Signal (*make)();
};

// Every one-shot the game plays, synthesised and levelled for the mix.
const std::vector<SoundEffect>& SoundEffects();

// Writes sound/<name>.wav for every effect under `soundDir`.
void WriteSoundEffects(const std::filesystem::path& soundDir);

}  // namespace artgen
