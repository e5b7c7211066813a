#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "art/PaletteHex.h"
#include "engine/math/Color.h"

// The one palette as the screens' colours, so every screen reads as one with the art.
namespace Palette {

constexpr engine::Color FromHex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// The label mark-up that colours text in `rgb` until "[-]".
inline std::string Markup(std::uint32_t rgb) {
  char tag[12];
  std::snprintf(tag, sizeof tag, "[%06XFF]", static_cast<unsigned>(rgb & 0xffffff));
  return tag;
}

inline const engine::Color Ink = FromHex(PaletteHex::kInk);
inline const engine::Color Cream = FromHex(PaletteHex::kCream);
inline const engine::Color Gold = FromHex(PaletteHex::kGold);
inline const engine::Color Grey = FromHex(PaletteHex::kGrey);
inline const engine::Color Block = FromHex(PaletteHex::kBlock);
inline const engine::Color Shade = FromHex(PaletteHex::kShade, PaletteHex::kShadeAlpha);

}  // namespace Palette
