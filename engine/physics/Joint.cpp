/*
 * Keeps a Bullet constraint in step with its component. Sync compares the component and both
 * bodies with what the constraint was built from, then leaves it, rebuilds it or releases it. The
 * rest frames are stored relative to the objects and turned into Bullet's centre-of-mass frames at
 * each build, so a body whose frame changes does not lose the rest pose. The anchor and projection
 * methods work from the built pivots and the bodies' current Bullet poses.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::MakeTransform;
using bullet::ToBt;

Joint::Joint() : id_(PhysicsWorld::NextId()) {}

Joint::~Joint() {
  if (world_) world_->Unregister(this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Joint::OnDisable() {
  if (world_) world_->Unregister(this);
  // Enabling the joint again takes a new rest pose from wherever the bodies then are.
  framesKnown_ = false;
}

// The joint as made still fits its component: nothing to do, the common case of every step.
bool Joint::IsCurrent() const {
  return constraint_ && connectedBody.get() == other_ && anchor == restAnchor_ && Axes() == restAxes_ &&
         own_->frameRevision_ == builtOwnRevision_ && (!other_ || other_->frameRevision_ == builtOtherRevision_);
}

void Joint::Sync() {
  if (IsCurrent()) return;
  Rigidbody* own = gameObject->GetComponent<Rigidbody>();
  // A body in another world, or one that has no Bullet body yet, counts as absent; with no
  // constraint made, the next Sync tries again.
  if (own && (own->world_ != world_ || !own->body_)) own = nullptr;
  Rigidbody* wanted = connectedBody.get();
  Rigidbody* other = wanted && wanted->world_ == world_ && wanted->body_ ? wanted : nullptr;
  // A body that went before the joint was ever made with it counts as lost too: the joint must not
  // fall back on the world (a weapon destroyed in the step its holder picked it up would leave
  // the hand nailed to the air).
  bool lostConnection = !wanted && (restConnectedId_ != 0 || connectedBody.Expired());
  if (!own || (wanted && !other) || own == other || lostConnection) {
    Release();
    return;
  }
  uint64_t connectedId = wanted ? wanted->PhysicsId() : 0;
  // A new body, anchor or axis needs a new rest pose. A changed frame revision alone only remakes
  // the constraint from the stored frames.
  bool rest = !framesKnown_ || own->PhysicsId() != restOwnId_ || connectedId != restConnectedId_ ||
              anchor != restAnchor_ || !(Axes() == restAxes_);
  bool remake = rest || !constraint_ || own->frameRevision_ != builtOwnRevision_ ||
                (other && other->frameRevision_ != builtOtherRevision_);
  if (!remake) return;
  // Must come before the assignments below, since releasing a constraint clears both body
  // pointers.
  Release();
  own_ = own;
  other_ = other;
  if (rest) ComputeRestFrames();
  // With no rotation, an anchor at x = 2 and a centre of mass at x = 0.5 give a pivot at x = 1.5.
  btTransform inOwn = own->ComFrame().inverse() * MakeTransform(ownFramePosition_, ownFrameRotation_);
  btTransform inOther = MakeTransform(otherFramePosition_, otherFrameRotation_);
  if (other) inOther = other->ComFrame().inverse() * inOther;
  constraint_ = MakeConstraint(*own->body_, other ? *other->body_ : btTypedConstraint::getFixedBody(), inOwn, inOther);
  world_->world_->addConstraint(constraint_.get(), other != nullptr);
  pivotInOwn_ = FromBt(inOwn.getOrigin());
  pivotInOther_ = FromBt(inOther.getOrigin());
  builtOwnRevision_ = own->frameRevision_;
  builtOtherRevision_ = other ? other->frameRevision_ : 0;
}

void Joint::ComputeRestFrames() {
  btTransform ownObject = own_->body_->getWorldTransform() * own_->ComFrame().inverse();
  // Bullet's transforms carry no scale, so it goes into the anchor: a local height of 1 on an
  // object scaled by 2 becomes 2 units.
  btTransform local = MakeTransform(Vector3::Scale(anchor, transform->LossyScale()), AxisFrame());
  btTransform world = ownObject * local;
  btTransform inOther = world;
  // The same world frame seen from the other object, so the two frames coincide at rest.
  if (other_) inOther = (other_->body_->getWorldTransform() * other_->ComFrame().inverse()).inverse() * world;
  ownFramePosition_ = FromBt(local.getOrigin());
  ownFrameRotation_ = FromBt(local.getRotation());
  otherFramePosition_ = FromBt(inOther.getOrigin());
  otherFrameRotation_ = FromBt(inOther.getRotation());
  restOwnId_ = own_->PhysicsId();
  // Stays nonzero after that body has gone, which is how Sync tells a lost connection from a joint
  // to the world.
  restConnectedId_ = connectedBody ? connectedBody->PhysicsId() : 0;
  restAnchor_ = anchor;
  restAxes_ = Axes();
  framesKnown_ = true;
}

void Joint::Release() {
  if (!constraint_) return;
  // Bullet keeps a plain pointer to the constraint, so it is taken out of the world before it is
  // destroyed.
  if (world_) world_->world_->removeConstraint(constraint_.get());
  constraint_.reset();
  own_ = other_ = nullptr;
}

void Joint::AnchorPoints(Vector3& onOwn, Vector3& onOther) const {
  if (!constraint_) {
    onOwn = onOther = transform->TransformPoint(anchor);
    return;
  }
  onOwn = FromBt(own_->body_->getWorldTransform() * ToBt(pivotInOwn_));
  // For a joint to the world the pivot is already a world point.
  onOther = other_ ? FromBt(other_->body_->getWorldTransform() * ToBt(pivotInOther_)) : pivotInOther_;
}

void Joint::ShiftBody(Rigidbody& body, const Vector3& delta) {
  btTransform t = body.body_->getWorldTransform();
  t.setOrigin(t.getOrigin() + ToBt(delta));
  body.body_->setCenterOfMassTransform(t);
  // Refreshes the broadphase box, which would otherwise still lie at the old position.
  world_->world_->updateSingleAabb(body.body_.get());
}

void Joint::ProjectOwnBody(float distance) {
  if (!constraint_ || !other_) return;
  Vector3 onOwn, onOther;
  AnchorPoints(onOwn, onOther);
  Vector3 gap = onOwn - onOther;
  float length = gap.Magnitude();
  // With a distance of zero or more, passing this test also means the length is not zero, so the
  // division below is sound.
  if (!(length > distance)) return;
  btRigidBody& own = *own_->body_;
  btRigidBody& other = *other_->body_;
  btVector3 n = ToBt(gap / length);
  btVector3 rOwn = ToBt(onOwn) - own.getCenterOfMassPosition();
  btVector3 rOther = ToBt(onOther) - other.getCenterOfMassPosition();
  // Positive when the anchors are parting, as n points from the other body's anchor to this one's.
  float opening = (own.getVelocityInLocalPoint(rOwn) - other.getVelocityInLocalPoint(rOther)).dot(n);
  if (opening > 0.0f) {
    // The opening speed is stopped the way the joint itself would stop it: equal and opposite
    // impulses at the two anchors, so the momentum of a limb flung away goes on into the body
    // rather than being lost.
    btVector3 turnOwn = (own.getInvInertiaTensorWorld() * rOwn.cross(n)).cross(rOwn);
    btVector3 turnOther = (other.getInvInertiaTensorWorld() * rOther.cross(n)).cross(rOther);
    // The change in parting speed per unit of impulse. For two bodies of mass 1 with anchors in
    // line with their centres, k = 2; speeds of 3 and 1 along n part at 2, the impulse is 1, and
    // both end at 2.
    float k = own.getInvMass() + other.getInvMass() + turnOwn.dot(n) + turnOther.dot(n);
    if (k > 0.0f) {
      btVector3 impulse = n * (opening / k);
      own.applyImpulse(-impulse, rOwn);
      other.applyImpulse(impulse, rOther);
    }
  }
  // Closes the whole gap, not just the part beyond the distance, and comes last because the
  // impulse arms were measured from the unshifted pose.
  ShiftBody(*own_, -gap);
}

float Joint::AnchorSeparation() const {
  Vector3 a, b;
  AnchorPoints(a, b);
  return Vector3::Distance(a, b);
}

}  // namespace engine
