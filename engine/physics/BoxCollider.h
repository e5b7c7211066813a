/*
 * A box-shaped collider whose edge lengths feed the shape, the volume and the change check.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::One();  // full edge lengths, local space

 protected:
  // A box has three values; the fourth stays constant.
  Params ShapeParams() const override { return {size.x, size.y, size.z, 0.0f}; }
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
};

}  // namespace engine
