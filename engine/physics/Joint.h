#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Ties the Rigidbody on this object to `connectedBody`, or, for a joint made without one, to the
// fixed point of the world where the anchor was when it was made. The joint's rest pose is the
// pose of the two bodies when it is made; the two bodies do not collide with each other.
// Destroying or disabling the component removes the joint; changing `anchor` or `connectedBody`
// remakes it from the current poses at the next step. A joint whose connected body has gone
// (destroyed, or set to null) holds nothing until another is set: a hand does not stick in the
// air when its weapon vanishes.
class Joint : public Behaviour {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor;  // in this object's local space

  // World distance between the anchor as seen by each of the two bodies; 0 for a perfect joint.
  float AnchorSeparation() const;
  bool IsActive() const { return constraint_ != nullptr; }
  uint64_t PhysicsId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // What the joint's axes are made from; a change remakes the joint.
  struct AxisInputs {
    Vector3 main, second;
    bool operator==(const AxisInputs&) const = default;
  };
  virtual AxisInputs Axes() const { return {}; }
  // The joint's axes in this object's local space (x: the main axis).
  virtual Quaternion AxisFrame() const { return Quaternion::Identity(); }
  // The constraint between the two frames, each given in its body's Bullet frame.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                            const btTransform& frameInOwn,
                                                            const btTransform& frameInOther) = 0;
  // Values that may change while it runs; called before every step.
  virtual void UpdateConstraint(btTypedConstraint&) {}
  virtual void AfterStep() {}

  btTypedConstraint* Constraint() const { return constraint_.get(); }
  Rigidbody* OwnBody() const { return own_; }
  Rigidbody* OtherBody() const { return other_; }  // null when joined to the world
  void AnchorPoints(Vector3& onOwn, Vector3& onOther) const;
  void ShiftBody(Rigidbody& body, const Vector3& delta);  // moves it, keeping its velocity
  // Projection: a separation beyond `distance` left after a step is closed by moving this object's
  // body onto the connected body's anchor, and the speed at which the anchors were parting is
  // stopped by equal and opposite impulses on the two bodies. Nothing is done within `distance`,
  // or for a joint to the world.
  void ProjectOwnBody(float distance);

 private:
  friend class PhysicsWorld;
  void Sync();
  bool IsCurrent() const;
  void ComputeRestFrames();
  void Release();
  bool Involves(const Rigidbody* b) const { return constraint_ && (own_ == b || other_ == b); }

  PhysicsWorld* world_ = nullptr;
  const uint64_t id_;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* own_ = nullptr;
  Rigidbody* other_ = nullptr;
  // The joint frame in each object's frame (world units; the world's frame when joined to it),
  // fixed when the joint is first made so that remaking it keeps the rest pose.
  Vector3 ownFramePosition_, otherFramePosition_;
  Quaternion ownFrameRotation_, otherFrameRotation_;
  bool framesKnown_ = false;
  uint64_t restOwnId_ = 0, restConnectedId_ = 0;
  Vector3 restAnchor_;
  AxisInputs restAxes_;
  uint32_t builtOwnRevision_ = 0, builtOtherRevision_ = 0;
  Vector3 pivotInOwn_, pivotInOther_;  // in Bullet's body frames
};

}  // namespace engine
