/*
 * Keeps the running tally of a match, refusing further round results once a slot has won while
 * kills and falls still count.
 */
#include "versus/VersusScore.h"

void VersusScore::RoundWon(int slot) {
  if (Over() || slot < 0 || slot >= StickmanLayers::kSlots) return;
  ++rounds_;
  ++wins_[static_cast<size_t>(slot)];
}

void VersusScore::RoundDrawn() {
  if (Over()) return;
  ++rounds_;
  ++draws_;
}

void VersusScore::Killed(int killer) {
  if (killer >= 0 && killer < StickmanLayers::kSlots) ++kills_[static_cast<size_t>(killer)];
}

void VersusScore::Fell(int slot) {
  if (slot >= 0 && slot < StickmanLayers::kSlots) ++falls_[static_cast<size_t>(slot)];
}

// With roundsToWin_ 2 and wins 1, 2, 0, 0, slot 1 is returned.
int VersusScore::Winner() const {
  for (int s = 0; s < StickmanLayers::kSlots; ++s) {
    if (wins_[static_cast<size_t>(s)] >= roundsToWin_) return s;
  }
  return kNoWinner;
}
