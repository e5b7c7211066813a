#pragma once

#include "engine/math/Vector3.h"

// What the enemy AI asks of the stickman it steers. A computer stickman acts on its own body; the
// player's autoplay acts through the player's controls, as a thumb on the pad and buttons would.
class FightActions {
 public:
  virtual ~FightActions() = default;

  // Run towards world -z (direction below 0) or +z.
  virtual void Run(float direction) = 0;
  virtual void Stand() = 0;
  // A jump by the shared jump rules, at least the AI's gap after the last one.
  virtual void Jump() = 0;
  virtual void Aim(const engine::Vector3& target) = 0;
  virtual void Attack() = 0;
};
