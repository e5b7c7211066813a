/*
 * Creates a Bullet point-to-point constraint and, after a step, optionally closes the separation
 * the solver left.
 */
#include "engine/physics/BallJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"

namespace engine {

std::unique_ptr<btTypedConstraint> BallJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                             const btTransform& frameInOwn,
                                                             const btTransform& frameInOther) {
  // Only the frame origins are passed on, since a joint that turns freely has no use for their
  // rotations.
  return std::make_unique<btPoint2PointConstraint>(own, other, frameInOwn.getOrigin(), frameInOther.getOrigin());
}

void BallJoint::AfterStep() {
  if (!enableProjection) return;
  Vector3 onOwn, onOther;
  AnchorPoints(onOwn, onOther);
  // Points from the other body's anchor to this one's, so the other body shifts by +gap and this
  // one by -gap.
  Vector3 gap = onOwn - onOther;
  if (gap.Magnitude() <= projectionDistance) return;
  if (Rigidbody* other = OtherBody()) {
    ShiftBody(*other, gap);
  } else {
    ShiftBody(*OwnBody(), -gap);
  }
}

}  // namespace engine
