#include "combat/LaserTurret.h"

#include "character/CharacterPart.h"
#include "combat/LaserBeamLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

void LaserTurret::Update() {
  if (!startRaycastPoint || !endLaser) return;
  const Vector3 centre = transform->Position();
  const Vector3 d = (startRaycastPoint->Position() - centre).Normalized();
  ray = {startRaycastPoint->Position(), d};
  hit = engine::Physics::Raycast(ray.origin, d, maxLaserDistance);
  endLaser->SetPosition(hit ? hit->point : centre + d * missReach);
  LaserBeamLine::Draw(laserbeam, glow, ray.origin, endLaser->Position());
  if (!armed || !hit || !hit->collider) return;
  if (auto* part = hit->collider->gameObject->GetComponent<CharacterPart>()) {
    // The push is the beam's direction at length 1: a burn, not a shove (a part is pushed only
    // by more than 1), so a rounding error above 1 is taken off.
    Vector3 push = d.Magnitude() > 1.0f ? d * 0.9999f : d;
    part->TakeDamage(damage, nullptr, push, DamageKind::Hazard);
  }
}
