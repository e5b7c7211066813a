/*
 * A plain color value with float channels, usable in constant expressions for construction and
 * arithmetic. The operators work per channel and do not clamp, so intermediate results may leave
 * 0..1. Clamping happens on the way out, when a channel is read as a byte.
 */
#pragma once

#include <cstdint>

namespace engine {

// RGBA in 0..1.
struct Color {
  // A default color is opaque white, which leaves another color unchanged when multiplied.
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Byte 128 becomes about 0.502, and R8 rounds it back to 128.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(const Color& a, const Color& b, float t);

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha too; use WithAlpha afterwards to keep a chosen opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color& o) const = default;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  uint8_t R8() const { return ToByte(r); }
  uint8_t G8() const { return ToByte(g); }
  uint8_t B8() const { return ToByte(b); }
  uint8_t A8() const { return ToByte(a); }

 private:
  static uint8_t ToByte(float v);
};

}  // namespace engine
