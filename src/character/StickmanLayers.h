#pragma once

// The physics layers of the four stickman slots: slot i's bodies are on kFirst + i, and a layer
// does not collide with itself, so a stickman's own limbs pass through each other.
namespace StickmanLayers {
inline constexpr int kFirst = 9;
inline constexpr int kSlots = 4;
// The dead lie on their own layer, which meets scenery and props but no stickman, living or dead:
// a body fallen on a corpse could neither stand on it nor get off it.
inline constexpr int kCorpse = kFirst + kSlots;
}  // namespace StickmanLayers
