#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// Holds the camera body near its rest point, so a shake's kick swings out and settles back.
// A damped spring as an acceleration: it pulls the same whatever the body's mass.
class CameraRestSpring : public engine::Behaviour {
 public:
  engine::Vector3 restPosition;  // world; taken from the body when it starts
  float stiffness = 0.0f;        // content; units/s² per unit of offset
  float damping = 0.0f;          // content; units/s² per unit/s of velocity

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Rigidbody* rig_ = nullptr;
};
