#pragma once

#include "Color.h"
#include "PaletteHex.h"

// The one palette every sprite and background is drawn from, shared with the game's screens
// (PaletteHex.h). Shades of these (Lighter, Darker, Mix) are fine; new hues are not, so the game
// keeps one look.
namespace artgen::palette {

inline const Rgba kInk = Hex(PaletteHex::kInk);
inline const Rgba kNavy = Hex(PaletteHex::kNavy);
inline const Rgba kSlate = Hex(PaletteHex::kSlate);
inline const Rgba kSteel = Hex(PaletteHex::kSteel);
inline const Rgba kCream = Hex(PaletteHex::kCream);
inline const Rgba kWhite = Hex(PaletteHex::kWhite);
inline const Rgba kOrange = Hex(PaletteHex::kOrange);
inline const Rgba kGold = Hex(PaletteHex::kGold);
inline const Rgba kRed = Hex(PaletteHex::kRed);
inline const Rgba kTeal = Hex(PaletteHex::kTeal);
inline const Rgba kSky = Hex(PaletteHex::kSky);
inline const Rgba kGreen = Hex(PaletteHex::kGreen);
inline const Rgba kPurple = Hex(PaletteHex::kPurple);
inline const Rgba kWood = Hex(PaletteHex::kWood);
inline const Rgba kGunmetal = Mix(kSlate, kInk, 0.45f);

inline constexpr float kOutline = 4.0f;  // outline width in sprite pixels

}  // namespace artgen::palette
