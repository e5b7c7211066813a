/*
 * Small value-to-value colour helpers with no shared state; none of them clamps, so an amount
 * outside 0..1 can push channels out of range.
 */
#include "Color.h"

namespace artgen {

// 0xff8000 gives r 1, g 128/255 (about 0.5) and b 0; bits above the low 24 are ignored.
Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

Rgba Lighter(Rgba c, float amount) {
    return Mix(c, Rgba{1.0f, 1.0f, 1.0f, c.a}, amount);
}

Rgba Darker(Rgba c, float amount) {
    const float k = 1.0f - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace artgen
