/*
 * Answers ray and sphere queries through the current physics world and keeps the layer-collision
 * table, which is shared by every world and outlives them. With no world, queries find nothing,
 * while the table can still be read and edited. Each accepted edit raises a revision number that a
 * world compares with the one it saw last, so nothing has to be pushed to it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ContentNode.h"

namespace engine {

namespace {

// Bit b of rows[a] says whether layers a and b collide, and the matrix is kept symmetric.
struct LayerTable {
  std::array<uint32_t, Physics::kLayerCount> rows;
  uint32_t revision = 0;
  LayerTable() { rows.fill(Physics::kAllLayers); }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

// Both rows change together, so either layer gives the same answer: turning off 1 and 3 clears 0x8
// in row 1 and 0x2 in row 3.
void SetPair(std::array<uint32_t, Physics::kLayerCount>& rows, int a, int b, bool collide) {
  if (collide) {
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  } else {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  }
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask) {
  RaycastHit hit;
  if (!Raycast(origin, direction, maxDistance, layerMask, hit)) return std::nullopt;
  return hit;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  return world->OverlapSphere(centre, radius, layerMask);
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
  // A bad layer leaves the table and its revision alone.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  SetPair(Table().rows, layerA, layerB, collide);
  ++Table().revision;
}

bool Physics::GetLayerCollision(int layerA, int layerB) {
  return (LayerCollisionMask(layerA) >> (static_cast<unsigned>(layerB) & 31u)) & 1u;
}

// Reads wrap instead of rejecting: layer 33 reads row 1.
uint32_t Physics::LayerCollisionMask(int layer) { return Table().rows[static_cast<unsigned>(layer) & 31u]; }

void Physics::ResetLayerCollision() {
  Table().rows.fill(kAllLayers);
  ++Table().revision;
}

void Physics::LoadLayerCollision(const ContentNode& table) {
  ContentNode ignore = table["ignore"];
  // Filled aside and copied in at the end, so a table that fails halfway leaves the old one in
  // force.
  std::array<uint32_t, kLayerCount> rows;
  rows.fill(kAllLayers);
  for (size_t i = 0; i < ignore.Size(); ++i) {
    ContentNode pair = ignore[i];
    if (!pair.IsArray() || pair.Size() != 2) pair.Fail("must be a pair of layers [a, b]");
    int layers[2];
    for (size_t k = 0; k < 2; ++k) {
      layers[k] = pair[k].Int();
      if (!ValidLayer(layers[k])) pair[k].Fail("must be a layer from 0 to 31");
    }
    SetPair(rows, layers[0], layers[1], false);
  }
  Table().rows = rows;
  ++Table().revision;
}

uint32_t Physics::LayerTableRevision() { return Table().revision; }

}  // namespace engine
