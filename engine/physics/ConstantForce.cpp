/*
 * Holds a place in the current physics world while enabled; each Apply turns the relative vectors
 * by the object's rotation and adds them to the unrotated ones.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ConstantForce::ConstantForce() : id_(PhysicsWorld::NextId()) {}

ConstantForce::~ConstantForce() {
  if (world_) world_->Unregister(this);
}

void ConstantForce::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void ConstantForce::OnDisable() {
  if (world_) world_->Unregister(this);
}

void ConstantForce::Apply() {
  Rigidbody* body = GetComponent<Rigidbody>();
  // The body is looked up on each call, so without one nothing is pushed.
  if (!body) return;
  Quaternion rotation = transform->Rotation();
  body->AddForce(force + rotation * relativeForce);
  body->AddTorque(torque + rotation * relativeTorque);
}

}  // namespace engine
