#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ContentNode;

// Queries of the current physics world and the layer-collision table (32 layers; every pair
// collides until told otherwise). Changes of the table take effect at the next step.
class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;  // never hit by a ray, whatever the mask
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider on the ray within maxDistance whose layer is in the mask. A ray that
  // starts inside a collider does not hit that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit);
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
  // Every collider whose volume overlaps the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask = kAllLayers);

  static void SetLayerCollision(int layerA, int layerB, bool collide);
  static bool GetLayerCollision(int layerA, int layerB);
  static uint32_t LayerCollisionMask(int layer);  // bit b set: `layer` collides with layer b
  static void ResetLayerCollision();              // every pair collides
  // From content: {"ignore": [[a, b], ...]}, the pairs of layers that do not collide; all others
  // do. A malformed table throws a ContentError naming the file and the field.
  static void LoadLayerCollision(const ContentNode& table);
  static uint32_t LayerTableRevision();  // grows with every change of the table

  static int LayerBit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }
};

}  // namespace engine
