#pragma once

#include <optional>

#include "combat/LaserRay.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// A beam shot outward from the turret's centre through its emitter; it burns the body part it
// rests on, every frame. Turning the turret sweeps the beam. The first collider of any kind stops
// it, so a limb or a lying weapon shields what is behind.
class LaserTurret : public engine::Behaviour {
 public:
  engine::LineRenderer* laserbeam = nullptr;  // scene; point 0 at the emitter, point 1 at the end
  engine::LineRenderer* glow = nullptr;       // scene, optional; a wider faint line under the beam
  engine::Transform* startRaycastPoint = nullptr;  // scene; off the turret's centre, towards the muzzle
  engine::Transform* endLaser = nullptr;  // scene; moved to the beam's end every frame
  std::optional<engine::RaycastHit> hit;  // this frame's query
  float maxLaserDistance = 0.0f;          // content; world units
  LaserRay ray;

  float damage = 0.0f;     // content; health points offered every frame the beam rests on a part
  float missReach = 0.0f;  // content; world units from the centre to the end of a beam that hits nothing
  bool armed = true;       // false: the beam shines but burns nothing

  void Update() override;
};
