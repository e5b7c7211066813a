/*
 * Sets both ends of the beam and its glow alike, skipping a missing line; the count comes first so
 * both points exist.
 */
#include "combat/LaserBeamLine.h"

#include "engine/render/LineRenderer.h"

void LaserBeamLine::Draw(engine::LineRenderer* beam, engine::LineRenderer* glow, const engine::Vector3& from,
                         const engine::Vector3& to) {
  for (engine::LineRenderer* line : {beam, glow}) {
    if (!line) continue;
    line->SetPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, to);
  }
}
