#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;

// Pushes the Rigidbody on its object with these forces and torques (ForceMode::Force) at every
// physics step while enabled. The relative ones are in the object's own axes.
class ConstantForce : public Behaviour {
 public:
  ConstantForce();
  ~ConstantForce() override;

  Vector3 force;
  Vector3 relativeForce;
  Vector3 torque;
  Vector3 relativeTorque;

  uint64_t PhysicsId() const { return id_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Apply();
  PhysicsWorld* world_ = nullptr;
  const uint64_t id_;
};

}  // namespace engine
