#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float kMinHalfExtent = 1e-4f;
// Bullet keeps a box's margin inside its size; a margin of more than a fifth of the thinnest side
// (0.04 by default, against boards 0.1 thick) makes thin boxes collide poorly.
constexpr float kMaxMargin = 0.02f;

Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
  Vector3 h = Vector3::Scale(size, scale) * 0.5f;
  return {std::max(std::fabs(h.x), kMinHalfExtent), std::max(std::fabs(h.y), kMinHalfExtent),
          std::max(std::fabs(h.z), kMinHalfExtent)};
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  Vector3 h = HalfExtents(size, scale);
  auto box = std::make_unique<btBoxShape>(bullet::ToBt(h));
  float thinnest = std::min({h.x, h.y, h.z});
  box->setMargin(std::min({box->getMargin(), kMaxMargin, 0.2f * thinnest}));
  return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
  Vector3 h = HalfExtents(size, scale);
  return 8.0f * h.x * h.y * h.z;
}

}  // namespace engine
