#pragma once

#include <optional>

#include "combat/LaserRay.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// A beam drawn from its emitter to the first thing in its way. It hurts nobody: it shows where
// something is crossing it (a foot on a grill it skims, a weapon lying in its path).
class Laser : public engine::Behaviour {
 public:
  engine::LineRenderer* laserbeam = nullptr;  // scene; point 0 at the emitter, point 1 at the end
  engine::LineRenderer* glow = nullptr;       // scene, optional; a wider faint line under the beam
  engine::Transform* startRaycastPoint = nullptr;  // scene; the beam leaves along its right axis
  engine::Transform* endLaser = nullptr;  // scene; a child of the emitter, moved to the beam's end
  std::optional<engine::RaycastHit> hit;  // this frame's query
  float maxLaserDistance = 0.0f;          // content; world units
  LaserRay ray;

  void Update() override;
};
