/*
 * Lets Bullet build its predicted contacts, then overwrites the friction and restitution of each
 * point with the mix of its two colliders' values.
 */
#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/CollisionHooks.h"

namespace engine {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    btPersistentManifold* m = m_predictiveManifolds[i];
    Collider* a = CollisionHooks::ColliderOf(m->getBody0(), -1);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& p = m->getContactPoint(k);
      // Body 1 may be a compound shape, so its collider is looked up for each point by position.
      Collider* b = CollisionHooks::ColliderNear(m->getBody1(), p.m_positionWorldOnB);
      p.m_combinedFriction = CollisionHooks::MixFriction(a, b);
      p.m_combinedRestitution = CollisionHooks::MixBounciness(a, b);
    }
  }
}

}  // namespace engine
