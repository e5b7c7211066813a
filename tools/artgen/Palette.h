#pragma once

#include "Color.h"

// The one palette every sprite and background is drawn from. Shades of these (Lighter, Darker,
// Mix) are fine; new hues are not, so the game keeps one look.
namespace artgen::palette {

inline const Rgba kInk = Hex(0x1d2330);       // outlines and deepest shadow
inline const Rgba kNavy = Hex(0x2c3550);      // dark panels, night skies
inline const Rgba kSlate = Hex(0x5d6f8c);     // grey-blue: metal, neutral UI
inline const Rgba kSteel = Hex(0xa9b6c9);     // light metal, snow shadow
inline const Rgba kCream = Hex(0xf6ecd9);     // panels, highlights, paper
inline const Rgba kWhite = Hex(0xffffff);
inline const Rgba kOrange = Hex(0xf08a24);    // the game's warm accent: buttons, fire
inline const Rgba kGold = Hex(0xf7c234);      // coins, rewards, selection
inline const Rgba kRed = Hex(0xe2483d);       // damage, health, danger
inline const Rgba kTeal = Hex(0x22a89a);      // the cool accent: shields, sci-fi
inline const Rgba kSky = Hex(0x7cc6e4);       // ice, daytime sky
inline const Rgba kGreen = Hex(0x7bc043);     // nature, go
inline const Rgba kPurple = Hex(0x7b5ea7);    // dusk, energy
inline const Rgba kWood = Hex(0xb8743a);      // crates, stocks, hats
inline const Rgba kGunmetal = Mix(kSlate, kInk, 0.45f);

inline constexpr float kOutline = 4.0f;  // outline width in sprite pixels

}  // namespace artgen::palette
