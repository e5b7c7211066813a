/*
 * Derives both the Bullet sphere and its volume from one scaled radius, so the two agree.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
float ScaledRadius(float radius, const Vector3& scale) {
  // A sphere stays round, so the largest axis counts: radius 0.5 at scale (1, -3, 2) gives 1.5.
  // The floor keeps the shape from vanishing.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::max(std::fabs(radius) * s, 1e-4f);
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
  float r = ScaledRadius(radius, scale);
  return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
