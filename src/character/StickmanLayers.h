#pragma once

// The physics layers of the four stickman slots: slot i's bodies are on kFirst + i, and a layer
// does not collide with itself, so a stickman's own limbs pass through each other.
namespace StickmanLayers {
inline constexpr int kFirst = 9;
inline constexpr int kSlots = 4;
}  // namespace StickmanLayers
