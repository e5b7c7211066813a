#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential-impulse solver with the joints taking part in its position pass.
//
// Bullet undoes a deep overlap with the split impulse: a second pass that moves bodies out of
// each other without giving them speed. That pass only sees contacts, so a limb pushed out of the
// floor leaves its neighbours behind and opens its joints by the depth it was pushed; the joints
// then pull it back with real speed over the next steps, which throws a landing ragdoll about.
// Here the joints' rigid rows (those without a force limit: locked axes and reached stops) are
// solved in that pass as well, so that the correction moves a limb together with what it is
// joined to, each part by its share of the masses; and the pass turns bodies as far as it moves
// them (Bullet by default applies a tenth of the turn, which would open a joint the pass closed).
class JointHoldingSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
};

}  // namespace engine
