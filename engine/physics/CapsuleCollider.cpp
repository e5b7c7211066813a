/*
 * Turns a capsule's local radius, height and direction into a scaled Bullet shape and its volume,
 * both from the same clamped dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
float Axis(const Vector3& v, int i) { return std::fabs(i == 0 ? v.x : i == 1 ? v.y : v.z); }
}  // namespace

float CapsuleCollider::ScaledRadius(const Vector3& scale) const {
  int a = static_cast<int>(direction);
  // The modulo picks the two axes across the capsule: for Y (1) they are Z (2) and X (0).
  float cross = std::max(Axis(scale, (a + 1) % 3), Axis(scale, (a + 2) % 3));
  // The floor keeps a zero radius or scale from producing an empty shape.
  return std::max(std::fabs(radius) * cross, 1e-4f);
}

// Never shorter than its two caps, as a capsule whose height is below its diameter is a sphere.
float CapsuleCollider::ScaledHeight(const Vector3& scale) const {
  return std::max(std::fabs(height) * Axis(scale, static_cast<int>(direction)), 2.0f * ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  float r = ScaledRadius(scale);
  // Bullet wants the length between the cap centres, not end to end: radius 0.5 and height 2 give
  // 1. ScaledHeight's minimum keeps this from going negative.
  float cylinder = ScaledHeight(scale) - 2.0f * r;
  switch (direction) {
    case Direction::X:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Direction::Z:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    case Direction::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
  float r = ScaledRadius(scale);
  float cylinder = ScaledHeight(scale) - 2.0f * r;
  // The two caps add up to one full sphere.
  return Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
