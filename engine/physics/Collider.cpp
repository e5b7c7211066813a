/*
 * Keeps a collider's Bullet shape in step with its transform and settings, and manages the
 * collision object that stands for it while it has no body. RefreshFromTransform compares current
 * values with those last built and reports what differs. For scenery, SyncStatic then acts on that
 * report, so the refresh must come first: it creates the shape and sets the layer that MakeStatic
 * uses.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionHooks.h"
#include "engine/physics/Physics.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : id_(PhysicsWorld::NextId()) {}

Collider::~Collider() {
  if (world_) world_->Unregister(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(this);
}

Vector3 Collider::ScaledCenter() const { return Vector3::Scale(center, builtScale_); }

Collider::Refresh Collider::RefreshFromTransform() {
  Refresh r;
  const Transform* stop = owner_ ? owner_->transform : nullptr;
  HierarchySignature chain = HierarchySignature::Of(transform, stop);
  // With an owner, failing to reach its object on the way up also means the collider has left that
  // body's hierarchy.
  r.relinked = chain.links != chain_.links || (owner_ && !chain.reachedStop);
  Params params = ShapeParams();
  bool moved = forceRefresh_ || chain != chain_;
  if (moved || params != builtParams_ || center != builtCenter_ || !shape_) {
    chain_ = chain;
    forceRefresh_ = false;
    Vector3 scale = transform->LossyScale();
    // The centre is not part of the shape, so changing it alone keeps the Bullet shape and only
    // reports a change of placement.
    if (!shape_ || params != builtParams_ || scale != builtScale_) {
      RebuildShape(scale);
      builtParams_ = params;
      r.shape = true;
    }
    if (center != builtCenter_) {
      builtCenter_ = center;
      r.shape = true;
    }
    if (owner_) {
      // These defaults, no offset and no turn, stand when the collider sits on the body's own
      // object.
      Vector3 p;
      Quaternion q;
      if (transform != owner_->transform) {
        Quaternion inv = Quaternion::Inverse(owner_->transform->Rotation());
        // The world offset is turned into the body's frame, so moving the whole body leaves this
        // pose unchanged apart from rounding.
        p = inv * (transform->Position() - owner_->transform->Position());
        q = (inv * transform->Rotation()).Normalized();
      }
      if (p != localPosition_ || q != localRotation_) {
        localPosition_ = p;
        localRotation_ = q;
        r.shape = true;
      }
    } else {
      r.moved = true;
    }
  }
  int layer = gameObject->layer & 31;
  // appliedLayer_ starts at -1, which the masked 0 to 31 can't equal, so the first refresh reports
  // a layer change.
  if (layer != appliedLayer_) {
    appliedLayer_ = layer;
    r.layer = true;
  }
  return r;
}

void Collider::RebuildShape(const Vector3& scale) {
  // The old shape is handed to the world because a static object may still point to it until
  // SyncStatic replaces that object.
  if (shape_) world_->Bury(std::move(shape_));
  builtScale_ = scale;
  // Bullet gets a positive scale, while builtScale_ keeps the signs so that ScaledCenter mirrors
  // the offset: centre x = 1 at scale -2 lands at -2.
  shape_ = MakeShape({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  shape_->setUserPointer(this);
}

btTransform Collider::StaticPose() const {
  return bullet::MakeTransform(transform->Position() + transform->Rotation() * ScaledCenter(), transform->Rotation());
}

void Collider::MakeStatic() {
  static_ = std::make_unique<btCollisionObject>();
  static_->setCollisionShape(shape_.get());
  // The callback flag makes Bullet call the contact-added hook, which mixes the materials.
  static_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  static_->setUserPointer(this);
  static_->setUserIndex(CollisionHooks::kStaticTag);
  static_->setWorldTransform(StaticPose());
  // Scenery never wakes; its bounds are refreshed by hand when it moves.
  static_->setActivationState(ISLAND_SLEEPING);
  world_->world_->addCollisionObject(static_.get(), Physics::LayerBit(appliedLayer_),
                                     static_cast<int>(Physics::LayerCollisionMask(appliedLayer_)));
}

void Collider::DropStatic() {
  if (!static_) return;
  // Bullet keeps a raw pointer to the object, so it must leave the world before it is freed.
  if (world_) world_->world_->removeCollisionObject(static_.get());
  static_.reset();
}

void Collider::SyncStatic(const Refresh& r, bool tableChanged) {
  // A new shape or placement needs a new object; movement and layer changes below are applied in
  // place.
  if (!static_ || r.shape) {
    DropStatic();
    MakeStatic();
    return;
  }
  if (r.moved) {
    static_->setWorldTransform(StaticPose());
    world_->world_->updateSingleAabb(static_.get());
  }
  if (r.layer || tableChanged) {
    btBroadphaseProxy* proxy = static_->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = Physics::LayerBit(appliedLayer_);
    proxy->m_collisionFilterMask = static_cast<int>(Physics::LayerCollisionMask(appliedLayer_));
    // Recreates the proxy from the filter values just written, so they must be set first; pairs
    // made under the old filter are dropped.
    world_->world_->refreshBroadphaseProxy(static_.get());
  }
}

}  // namespace engine
