#pragma once

#include "engine/math/Vector3.h"

// The ray a beam was cast along this frame: from its emitter, in world space.
struct LaserRay {
  engine::Vector3 origin;
  engine::Vector3 direction;  // unit
};
