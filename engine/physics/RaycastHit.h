#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for static scenery
  Vector3 point;                   // world position of the hit
  Vector3 normal;                  // surface normal at the hit, facing the ray's origin
  float distance = 0.0f;           // from the ray's origin, world units
};

}  // namespace engine
