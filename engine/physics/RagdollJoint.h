#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A limb joint: no linear play, a twist about `axis` between the two twist limits and swings
// about `swingAxis` and the axis across both within ± the swing limits (0 locks a swing, which is
// what a stickman in its plane wants: a hinge about its sideways axis). Angles are in degrees from
// the rest pose, axes in this object's local space.
//
// The twist limits are hard while twistLimitSpring.spring is 0; otherwise they are soft: past a
// limit a spring of that stiffness and damping pulls the joint back. Limits and springs may be
// changed while it runs; they apply from the next step.
class RagdollJoint : public Joint {
 public:
  struct Spring {
    float spring = 0.0f;  // newton-metres per radian
    float damper = 0.0f;  // newton-metre-seconds per radian
  };

  Vector3 axis = Vector3::Right();
  Vector3 swingAxis = Vector3::Up();
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;  // about swingAxis
  float swing2Limit = 40.0f;  // about axis × swingAxis
  Spring twistLimitSpring;
  // With projection on, a separation of the anchors beyond projectionDistance left after a step
  // (a limb stopped dead by the floor while its body flies on, a spin faster than the solver's
  // straight-line steps follow) is closed by moving this object's body, the limb, back onto the
  // anchor on connectedBody, and their parting speed is stopped.
  bool enableProjection = false;
  float projectionDistance = 0.1f;  // world units

  float TwistAngle() const;  // degrees from the rest pose, as of the last step

 protected:
  AxisInputs Axes() const override { return {axis, swingAxis}; }
  Quaternion AxisFrame() const override;
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) override;
  void UpdateConstraint(btTypedConstraint& c) override;
  void AfterStep() override;
};

}  // namespace engine
