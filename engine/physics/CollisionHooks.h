#pragma once

#include <memory>

class btCollisionObject;
class btCollisionShape;
class btVector3;
struct btOverlapFilterCallback;

namespace engine {

class Collider;

// What Bullet calls back into while it steps, and how to get from its objects to ours. The hooks
// are process-wide (Bullet has no per-world slot for them) and read only the colliders they are
// given, so any number of worlds can share them.
class CollisionHooks {
 public:
  // Tags in btCollisionObject::getUserIndex().
  static constexpr int kBodyTag = 1;
  static constexpr int kStaticTag = 2;

  // Layer filter within compound shapes, and the averaging of friction and bounciness.
  static void Install();
  // Broadphase pairs: the layer table, and never two bodies that cannot move on their own (static
  // scenery and kinematic bodies never touch each other).
  static std::unique_ptr<btOverlapFilterCallback> MakePairFilter();

  // The game was tuned with the average of the two colliders' values (Bullet multiplies them).
  static float MixFriction(const Collider* a, const Collider* b);
  static float MixBounciness(const Collider* a, const Collider* b);

  static Collider* ColliderOfShape(const btCollisionShape* shape);
  // The collider of one part of an object: the child of a compound shape, or its only shape.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The collider of an object nearest a world point: for compound shapes, whose child is unknown.
  static Collider* ColliderNear(const btCollisionObject* object, const btVector3& point);
};

}  // namespace engine
