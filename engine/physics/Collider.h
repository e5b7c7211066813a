#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/HierarchySignature.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A solid shape on an object. It joins the nearest Rigidbody on its object or an ancestor (several
// colliders of one body make one compound shape); with no body above it, it is static scenery.
// Shape values are in the object's local space and scale with the object; they may be changed at
// any time and take effect at the next physics step (or query).
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  Vector3 center;           // offset of the shape from the object's origin, local space
  float friction = 0.6f;    // averaged with the other collider's on contact
  float bounciness = 0.0f;  // 0 (no bounce) .. 1, averaged likewise

  // The body this collider belongs to, as of the last physics step or query; null when static.
  Rigidbody* AttachedRigidbody() const { return owner_; }
  uint64_t PhysicsId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shape values before scaling; a change of any of them rebuilds the shape.
  using Params = std::array<float, 4>;
  virtual Params ShapeParams() const = 0;
  // The Bullet shape for these values, scaled by `scale` (the object's world scale, made positive).
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  virtual float Volume(const Vector3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // What a refresh found changed.
  struct Refresh {
    bool shape = false;  // shape rebuilt, or moved relative to its body
    bool moved = false;  // static scenery moved
    bool layer = false;
    bool relinked = false;  // its chain of parents is another one now
  };
  Refresh RefreshFromTransform();
  void RebuildShape(const Vector3& scale);
  btTransform StaticPose() const;
  void MakeStatic();
  void DropStatic();
  void SyncStatic(const Refresh& r, bool tableChanged);
  Vector3 ScaledCenter() const;  // the centre offset in the object's frame, world units

  PhysicsWorld* world_ = nullptr;
  const uint64_t id_;
  Rigidbody* owner_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> static_;  // set while the collider is static scenery
  bool needsResolve_ = true;
  bool forceRefresh_ = true;
  int appliedLayer_ = -1;
  Params builtParams_{};
  Vector3 builtCenter_;
  Vector3 builtScale_;  // the object's world scale, signs kept
  HierarchySignature chain_;  // from this object up to the owner's object, or to the root
  // Pose of this object in the owner object's frame (world units, no scale).
  Vector3 localPosition_;
  Quaternion localRotation_;
};

}  // namespace engine
