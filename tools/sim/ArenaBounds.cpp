#include "ArenaBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "match/Map.h"

namespace {
constexpr float kArenaMargin = 1.5f;  // world units beside the outermost floor or wall
constexpr float kBelowFloor = 2.5f;   // world units under the lowest floor
constexpr float kAboveArena = 20.0f;  // world units over the highest block: jumps, flights
}  // namespace

ArenaBounds ArenaBounds::Of(const Map& map) {
  ArenaBounds b{1e9f, -1e9f, 1e9f, -1e9f};
  engine::Vector3 root = map.transform->Position();
  for (engine::BoxCollider* box : map.gameObject->GetComponentsInChildren<engine::BoxCollider>()) {
    if (!box->gameObject->CompareTag("Ground")) continue;
    engine::Vector3 c = box->transform->Position() + box->center - root;  // arena blocks are unscaled
    engine::Vector3 half = box->size * 0.5f;
    b.zMin = std::min(b.zMin, c.z - half.z);
    b.zMax = std::max(b.zMax, c.z + half.z);
    b.yMin = std::min(b.yMin, c.y - half.y);
    b.yMax = std::max(b.yMax, c.y + half.y);
  }
  return {b.zMin - kArenaMargin, b.zMax + kArenaMargin, b.yMin - kBelowFloor, b.yMax + kAboveArena};
}
