/*
 * Connects Bullet's collision callbacks to the layer table and the colliders' materials, and maps
 * Bullet objects back to colliders. Pairs are filtered first by whole object, then by child shape
 * within compounds, and surviving contacts get mixed friction and bounciness. The mapping relies
 * on the user pointer that Collider::RebuildShape stores in each shape.
 */
#include "engine/physics/CollisionHooks.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

struct LayerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other; one refusing mask is enough to drop the pair.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Two objects that forces can't move have nothing to resolve, so scenery and kinematic bodies
    // don't pair with each other.
    return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
  }
};

// A body's broadphase filter is the union of its colliders' layers, so two compound bodies may pair
// up although only some of their children may touch; this sorts out the children.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  Collider* c0 = CollisionHooks::ColliderOfShape(s0);
  Collider* c1 = CollisionHooks::ColliderOfShape(s1);
  // A shape without a collider has no layer to test, so the pair is let through.
  if (!c0 || !c1) return true;
  return Physics::GetLayerCollision(c0->gameObject->layer, c1->gameObject->layer);
}

// The wrappers carry the child shapes of compounds, so each child's material counts.
bool MixMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  Collider* c0 = CollisionHooks::ColliderOfShape(w0->getCollisionShape());
  Collider* c1 = CollisionHooks::ColliderOfShape(w1->getCollisionShape());
  // Replaces the values Bullet worked out from the collision objects, which know nothing of the
  // colliders' own settings.
  cp.m_combinedFriction = CollisionHooks::MixFriction(c0, c1);
  cp.m_combinedRestitution = CollisionHooks::MixBounciness(c0, c1);
  return true;
}

constexpr float kDefaultFriction = 0.6f;

}  // namespace

// These are global variables in Bullet, so they apply to every world in the process. One pair hook
// serves a compound against a single shape, the other two compounds.
void CollisionHooks::Install() {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gContactAddedCallback = &MixMaterials;
}

std::unique_ptr<btOverlapFilterCallback> CollisionHooks::MakePairFilter() {
  return std::make_unique<LayerPairFilter>();
}

// Averages the two: 0.6 against 0.2 gives 0.4. A missing collider counts with the default
// friction.
float CollisionHooks::MixFriction(const Collider* a, const Collider* b) {
  return 0.5f * ((a ? a->friction : kDefaultFriction) + (b ? b->friction : kDefaultFriction));
}

// A missing collider counts as 0, so 0.8 against nothing gives 0.4.
float CollisionHooks::MixBounciness(const Collider* a, const Collider* b) {
  return 0.5f * ((a ? a->bounciness : 0.0f) + (b ? b->bounciness : 0.0f));
}

Collider* CollisionHooks::ColliderOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// The index matters only for compounds, where one out of range gives null; a single shape ignores
// it.
Collider* CollisionHooks::ColliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return ColliderOfShape(compound->getChildShape(childIndex));
  }
  return ColliderOfShape(shape);
}

// Finds a compound's collider when only a contact position is known, by squared distance to each
// child's world bounds. These are axis-aligned boxes, so the answer is approximate for turned or
// round shapes. An empty compound gives null.
Collider* CollisionHooks::ColliderNear(const btCollisionObject* object, const btVector3& point) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return ColliderOfShape(shape);
  auto* compound = static_cast<const btCompoundShape*>(shape);
  Collider* nearest = nullptr;
  btScalar best = BT_LARGE_FLOAT;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    btVector3 lo, hi;
    compound->getChildShape(i)->getAabb(object->getWorldTransform() * compound->getChildTransform(i), lo, hi);
    btVector3 inside = point;
    // Clamping the point into the box gives the box's closest point: x = 5 against 0..2 becomes 2,
    // adding 9 to the squared distance. A point inside stays put and scores 0.
    inside.setMax(lo);
    inside.setMin(hi);
    btScalar d = inside.distance2(point);
    // The strict comparison lets the earlier child win a tie, as when the point lies in several
    // boxes.
    if (d < best) {
      best = d;
      nearest = ColliderOfShape(compound->getChildShape(i));
    }
  }
  return nearest;
}

}  // namespace engine
