#pragma once

#include <cstdint>

namespace artgen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
Rgba WithAlpha(Rgba c, float alpha);
Rgba Lighter(Rgba c, float amount);  // mixes toward white
Rgba Darker(Rgba c, float amount);   // scales toward black, keeping hue

}  // namespace artgen
