/*
 * Holds the longer vector operations: limited steps, projections and angles. Each guards its
 * division against a zero length, and angles are returned in degrees.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = v.SqrMagnitude();
  // Comparing squares spares the square root for vectors already within the limit.
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.Magnitude();
  // Returning the target itself avoids overshoot and lands on it exactly; the zero test prevents 0
  // / 0.
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < 1e-12f) return Zero();
  // Dividing by the squared length means onNormal need not be a unit vector.
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // From Forward to Right about Up gives +90, the reverse -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

}  // namespace engine
