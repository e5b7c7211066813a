#pragma once

#include "engine/core/Behaviour.h"

// Turns its object in the play plane (about world x; a growing angle turns it anticlockwise on
// screen): back and forth between two angles, or round and round when they are equal.
class TurnInPlane : public engine::Behaviour {
 public:
  float speed = 0.0f;  // content; degrees per second
  float from = 0.0f, to = 0.0f;  // content; degrees, from <= to; the sweep starts at `from`
  float angle = 0.0f;  // degrees, the turn now

  // Where the turn starts; also sets the object's rotation.
  void SetAngle(float degrees);
  void Update() override;

 private:
  float heading_ = 1.0f;  // +1 towards `to`, -1 back towards `from`
};
