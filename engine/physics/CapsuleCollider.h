#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;              // local space; scaled by the larger of the two cross axes
  float height = 2.0f;              // end to end, caps included; scaled along the direction
  Direction direction = Direction::Y;  // the local axis the capsule lies along

 protected:
  Params ShapeParams() const override {
    return {radius, height, static_cast<float>(direction), 0.0f};
  }
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;

 private:
  float ScaledRadius(const Vector3& scale) const;
  float ScaledHeight(const Vector3& scale) const;
};

}  // namespace engine
