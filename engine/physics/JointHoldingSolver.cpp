#include "engine/physics/JointHoldingSolver.h"

#include <algorithm>

namespace engine {

namespace {

// A row whose impulse is unbounded on a side is a hard constraint (a locked axis, a stop being
// pressed); springs and motors have finite bounds on both and do not hold against a correction.
bool IsRigid(const btSolverConstraint& row) {
  constexpr btScalar kUnbounded = btScalar(1e17);
  return row.m_lowerLimit <= -kUnbounded || row.m_upperLimit >= kUnbounded;
}

// One Gauss-Seidel update of a joint row on the bodies' correcting (push and turn) velocities:
// the row asks that the correction does not change it.
btScalar HoldRow(btSolverBody& a, btSolverBody& b, btSolverConstraint& row) {
  btScalar drift = row.m_contactNormal1.dot(a.internalGetPushVelocity()) +
                   row.m_relpos1CrossNormal.dot(a.internalGetTurnVelocity()) +
                   row.m_contactNormal2.dot(b.internalGetPushVelocity()) +
                   row.m_relpos2CrossNormal.dot(b.internalGetTurnVelocity());
  btScalar applied = btScalar(row.m_appliedPushImpulse);
  btScalar sum = std::clamp(applied - drift * row.m_jacDiagABInv, row.m_lowerLimit, row.m_upperLimit);
  btScalar delta = sum - applied;
  row.m_appliedPushImpulse = sum;
  a.internalApplyPushImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, delta);
  b.internalApplyPushImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, delta);
  return row.m_jacDiagABInv > 0 ? delta / row.m_jacDiagABInv : btScalar(0);
}

}  // namespace

void JointHoldingSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject**, int, btPersistentManifold**,
                                                                       int, btTypedConstraint**, int,
                                                                       const btContactSolverInfo& info, btIDebugDraw*) {
  if (!info.m_splitImpulse) return;
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    btScalar residual = 0;
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
      const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[i]];
      btScalar r = m_resolveSplitPenetrationImpulse(m_tmpSolverBodyPool[c.m_solverBodyIdA],
                                                    m_tmpSolverBodyPool[c.m_solverBodyIdB], c);
      residual = std::max(residual, r * r);
    }
    // Nothing was pushed: the joints have nothing to hold against.
    if (iteration == 0 && residual == 0) return;
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
      btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[i]];
      if (!IsRigid(row)) continue;
      btScalar r = HoldRow(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
      residual = std::max(residual, r * r);
    }
    if (residual <= info.m_leastSquaresResidualThreshold) break;
  }
}

}  // namespace engine
