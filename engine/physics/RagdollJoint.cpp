#include "engine/physics/RagdollJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr int kTwist = 3;  // Bullet's index of the rotation about the frame's x axis
constexpr int kSwing1 = 4;
constexpr int kSwing2 = 5;
// Bullet splits the relative rotation into angles about x, then y, then z; y must stay clear of
// ±90° for that to be unique.
constexpr float kMaxSwing = 85.0f;
// The pivot stays put more firmly than Bullet's default (0.2) pulls it back: limbs 0.1 thick show
// a gap of a few hundredths at once.
constexpr float kPivotErp = 0.8f;

float SwingRadians(float degrees) { return Mathf::Clamp(degrees, 0.0f, kMaxSwing) * Mathf::Deg2Rad; }
}  // namespace

Quaternion RagdollJoint::AxisFrame() const {
  Vector3 x = axis.Normalized();
  if (x == Vector3::Zero()) x = Vector3::Right();
  Vector3 y = Vector3::ProjectOnPlane(swingAxis, x).Normalized();
  if (y == Vector3::Zero()) y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), x).Normalized();
  return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

std::unique_ptr<btTypedConstraint> RagdollJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& frameInOwn,
                                                                const btTransform& frameInOther) {
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(own, other, frameInOwn, frameInOther, RO_XYZ);
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  for (int i = 0; i < 3; ++i) c->setParam(BT_CONSTRAINT_STOP_ERP, kPivotErp, i);
  UpdateConstraint(*c);
  return c;
}

void RagdollJoint::UpdateConstraint(btTypedConstraint& constraint) {
  auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
  float lo = std::min(lowTwistLimit, highTwistLimit) * Mathf::Deg2Rad;
  float hi = std::max(lowTwistLimit, highTwistLimit) * Mathf::Deg2Rad;
  float s1 = SwingRadians(swing1Limit), s2 = SwingRadians(swing2Limit);
  c.setLimit(kSwing1, -s1, s1);
  c.setLimit(kSwing2, -s2, s2);
  if (twistLimitSpring.spring <= 0.0f) {
    c.setLimit(kTwist, lo, hi);
    c.enableSpring(kTwist, false);
    return;
  }
  // A soft limit: the twist is free inside the limits and sprung back towards the nearer one
  // once past it.
  c.setLimit(kTwist, 1.0f, -1.0f);
  c.calculateTransforms();
  float angle = c.getAngle(0);
  if (angle >= lo && angle <= hi) {
    c.enableSpring(kTwist, false);
    return;
  }
  c.enableSpring(kTwist, true);
  c.setStiffness(kTwist, twistLimitSpring.spring);
  c.setDamping(kTwist, std::max(twistLimitSpring.damper, 0.0f));
  c.setEquilibriumPoint(kTwist, angle > hi ? hi : lo);
}

void RagdollJoint::AfterStep() {
  if (enableProjection) ProjectOwnBody(projectionDistance);
}

float RagdollJoint::TwistAngle() const {
  auto* c = static_cast<btGeneric6DofSpring2Constraint*>(Constraint());
  if (!c) return 0.0f;
  c->calculateTransforms();
  return c->getAngle(0) * Mathf::Rad2Deg;
}

}  // namespace engine
