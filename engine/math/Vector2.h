/*
 * A two-component float vector held by value, with componentwise arithmetic and length helpers
 * that cope with zero vectors.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison without a tolerance, so results of different calculations may differ by
  // rounding.
  constexpr bool operator==(const Vector2& o) const = default;

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Vectors no longer than 1e-5 become zero instead of being divided by a vanishing length, so
  // callers can't count on a unit result.
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
  }
  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
  // Shortens v but keeps its direction: (3, 4) limited to 2.5 becomes (1.5, 2). The m > 0 test
  // keeps a zero vector out of the division.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float m = v.Magnitude();
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
