#pragma once

#include <string>

// An outfit on sale in the shop (catalogue record).
struct OutfitData {
  int id = 0;  // equals its position in Storage::outfits
  std::string name;
  int hpModifier = 0;     // percent: maximum health × (1 + hpModifier / 100)
  int speedModifier = 0;  // percent: walking force × (1 + speedModifier / 100)
  int price = 0;          // coins
  std::string spriteName;  // shop icon
  std::string costume;     // sprite of the piece the stickman wears; empty for none
};
