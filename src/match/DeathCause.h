#pragma once

#include <string>

#include "character/DamageKind.h"

// What killed the player, in words the offer and the results show: the killer's slot name and
// the weapon it held ("Enemy 3 — Shotgun"), or what the arena did ("the void"). It keeps the
// player's last hit that got through and, at death, the one credited with the kill.
class DeathCause {
 public:
  // The last hit: `attackerSlot` -1 for none; `weaponId` -1 for an empty hand.
  void Hit(DamageKind kind, int attackerSlot, int weaponId, const std::string& weaponName);
  // The death: `killerSlot` is the slot credited with the kill, -1 for none.
  void Died(int killerSlot);
  void Clear();
  bool Known() const { return dead_; }
  // "Killed by ..." in the current language; empty while the player has not died.
  std::string Text() const;

 private:
  bool dead_ = false;
  DamageKind kind_ = DamageKind::Other;
  int hitSlot_ = -1, killerSlot_ = -1;
  int weaponId_ = -1;
  std::string weaponName_;  // English, from the catalogue
};
