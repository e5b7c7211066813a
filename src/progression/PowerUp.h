#pragma once

#include <string>

#include "progression/PowerUpType.h"

// A power-up on sale in the shop (catalogue record).
struct PowerUp {
  PowerUpType type = PowerUpType::Heal;
  std::string itemName;
  int price = 0;  // coins
  std::string desc;
  std::string sprName;  // icon sprite

  // "PowerUp" followed by the type's name.
  std::string PrefKey() const;
  // Bought and not yet moved into the in-play counters; 0 while never bought.
  int Amount() const;
  void SetAmount(int amount) const;
};
