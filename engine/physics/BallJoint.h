#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds the anchor of both bodies together and lets them turn freely about it (a held weapon
// hanging from the hand). With projection on, a separation beyond projectionDistance left after a
// step is closed by moving the connected body (or this one, when joined to the world).
class BallJoint : public Joint {
 public:
  bool enableProjection = false;
  float projectionDistance = 0.1f;  // world units

 protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) override;
  void AfterStep() override;
};

}  // namespace engine
