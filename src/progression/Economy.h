#pragma once

#include <string>
#include <vector>

#include "progression/LevelReward.h"

// One of the two one-time bundles sold for money; which product it is comes from the store's
// product name, what it grants and shows from content.
struct BundleData {
  std::string sku;         // product name passed to the store
  int coins = 0;           // coins granted when bought
  int powerUps = 0;        // of each kind, added to the counters ready for play
  int weapon = -1;         // weapon id handed over at level 0; -1 none
  std::string shownPrice;  // the price as the menu and the shop show it, e.g. "$0.99"
};

// The economy's tuning, from content/catalogue/economy.json.
struct Economy {
  LevelReward::Tuning levelReward;
  float upgradePriceGrowth = 0;  // factor of a weapon's upgrade price per level it already has
  int freeCoins = 0;             // coins one ad watched in the item shop pays
  std::vector<BundleData> bundles;

  // The bundle sold under `sku`, or null.
  const BundleData* Bundle(const std::string& sku) const;
};
