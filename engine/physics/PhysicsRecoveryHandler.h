#pragma once

namespace engine {

class Rigidbody;

// Implemented by a component (beside Component as a second base) that can put its object back
// together after the physics found one of its bodies in a non-finite state. The world looks for
// handlers on the body's object and every ancestor; by the time of the call the body has been
// set back to its last finite pose, at rest.
class PhysicsRecoveryHandler {
 public:
  virtual ~PhysicsRecoveryHandler() = default;
  virtual void OnPhysicsNonFinite(Rigidbody& body) = 0;
};

}  // namespace engine
