#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local space; scaled by the largest axis of the object's scale

 protected:
  Params ShapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
};

}  // namespace engine
