#pragma once

#include "engine/math/Vector3.h"

class Map;

// The region a living stickman can be in, relative to the arena's root: its floors and walls with
// a margin, open above for jumps. A body below the lowest floor is in a pit or on a kill zone.
struct ArenaBounds {
  float zMin = 0, zMax = 0, yMin = 0, yMax = 0;

  static ArenaBounds Of(const Map& map);
  bool Contains(const engine::Vector3& p) const { return p.z >= zMin && p.z <= zMax && p.y >= yMin && p.y <= yMax; }
};
