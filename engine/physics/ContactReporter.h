#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btPersistentManifold;

namespace engine {

class Collider;
class DynamicsWorld;

// Turns Bullet's contact manifolds into OnCollisionEnter/Stay/Exit. Gather reads the manifolds
// right after the step (before any game code can change the world); Deliver then calls the
// components of each collider's object and of its body's object, pair by pair in the order of
// the colliders' ids, first the lower id's side.
class ContactReporter {
 public:
  void Gather(DynamicsWorld& world, float tolerance);
  void Deliver();
  int TouchingPairs() const { return static_cast<int>(current_.size()); }
  void Clear();

 private:
  struct Point {
    uint64_t idA, idB;  // idA < idB
    Collider* a;
    Collider* b;
    ContactPoint contact;  // normal from b towards a
  };
  struct Pair {
    uint64_t idA, idB;
    Ref<Collider> a, b;
    size_t firstPoint = 0, pointCount = 0;
  };
  enum class Phase { Enter, Stay, Exit };

  void GatherManifold(const btPersistentManifold& m, float tolerance);
  void GatherPredicted(const btPersistentManifold& m, float tolerance);
  void AddPoint(Collider* a, Collider* b, const ContactPoint& contact);
  void DeliverPair(const Pair& pair, Phase phase);
  void DeliverSide(Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase);
  static Vector3 VelocityOf(const Collider& c);

  std::vector<const btPersistentManifold*> predicted_;
  std::vector<Point> points_;            // this step's, by pair
  std::vector<Pair> current_, previous_;  // touching pairs of this step and of the one before
  Collision scratch_;                     // reused, so delivery allocates nothing once warm
};

}  // namespace engine
