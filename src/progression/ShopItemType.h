#pragma once

// The item shop's tabs.
enum class ShopItemType : int {
  Outfit = 0,
  Weapon = 1,
  PowerUp = 2,
  SpecialBundle = 3,
};
