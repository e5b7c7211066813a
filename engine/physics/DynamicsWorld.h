#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// Bullet's world with two additions for fast bodies. The contacts its continuous collision
// predicts (a sweep of each fast convex body along its motion, which stops the body where it would
// hit) get the colliders' averaged friction and bounciness, where Bullet would give them no bounce;
// and they stay readable after the step, so that a hit which stopped a fast body is reported in the
// step it happened in rather than one step later, when the body may have slid round a thin limb.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const { return m_predictiveManifolds; }

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine
