#pragma once

#include <cstdint>

// The one palette of the game as 0xRRGGBB, for the art generator and the screens alike, so a
// button drawn by the generator and the text beside it share one gold. Depends on nothing: the
// generator does not link the engine.
namespace PaletteHex {

inline constexpr std::uint32_t kInk = 0x1d2330;     // outlines and deepest shadow; text on light cards
inline constexpr std::uint32_t kNavy = 0x2c3550;    // dark panels, night skies
inline constexpr std::uint32_t kSlate = 0x5d6f8c;   // grey-blue: metal, neutral UI
inline constexpr std::uint32_t kSteel = 0xa9b6c9;   // light metal, snow shadow
inline constexpr std::uint32_t kCream = 0xf6ecd9;   // panels, highlights, paper; titles
inline constexpr std::uint32_t kWhite = 0xffffff;
inline constexpr std::uint32_t kOrange = 0xf08a24;  // the warm accent: buttons, fire
inline constexpr std::uint32_t kGold = 0xf7c234;    // coins, rewards, selection; "You Win", progress
inline constexpr std::uint32_t kRed = 0xe2483d;     // damage, health, danger
inline constexpr std::uint32_t kTeal = 0x22a89a;    // the cool accent: shields, sci-fi
inline constexpr std::uint32_t kSky = 0x7cc6e4;     // ice, daytime sky
inline constexpr std::uint32_t kGreen = 0x7bc043;   // nature, go
inline constexpr std::uint32_t kPurple = 0x7b5ea7;  // dusk, energy
inline constexpr std::uint32_t kWood = 0xb8743a;    // crates, stocks, hats

// Colours only the screens use.
inline constexpr std::uint32_t kGrey = 0xc8c8c8;   // "You Lose"
inline constexpr std::uint32_t kBlock = 0x4a5670;  // the face of an arena block with no colour of its own
inline constexpr std::uint32_t kShade = 0x0d0f1a;  // behind dialogs and advertisements, at kShadeAlpha
inline constexpr float kShadeAlpha = 0.9f;

}  // namespace PaletteHex
