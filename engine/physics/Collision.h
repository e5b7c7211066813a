#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;             // world position, halfway between the two surfaces
  Vector3 normal;            // unit, from the other object towards the one receiving the callback
  float separation = 0.0f;   // world units; negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive, seen from the receiving object. Valid only during the
// callback; keep a Ref to anything needed later.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body; null for static scenery
  GameObject* gameObject = nullptr;  // its body's object, or the collider's own object when static
  Collider* thisCollider = nullptr;  // the receiving side's collider of this pair
  // The other body's velocity minus this one's (centres of mass, units/s), as they were before
  // the step resolved the contact: the closing speed of the impact.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
