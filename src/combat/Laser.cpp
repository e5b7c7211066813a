/*
 * Casts a ray each frame and stretches the beam to the hit point or to full length.
 */
#include "combat/Laser.h"

#include "combat/LaserBeamLine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

void Laser::Update() {
  if (!startRaycastPoint || !endLaser) return;
  ray = {startRaycastPoint->Position(), startRaycastPoint->Right().Normalized()};
  hit = engine::Physics::Raycast(ray.origin, ray.direction, maxLaserDistance);
  if (hit) {
    endLaser->SetPosition(hit->point);
  } else {
    // Local x is the emitter's right axis, the direction of the ray.
    endLaser->SetLocalPosition({maxLaserDistance, 0.0f, 0.0f});
  }
  LaserBeamLine::Draw(laserbeam, glow, ray.origin, endLaser->Position());
}
