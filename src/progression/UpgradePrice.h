#pragma once

// Coins the next upgrade of a weapon at `level` costs: its coin price, or for a weapon sold for
// money only its `upgradePriceCoin`, times `growth` per level (in single precision, as the upgrade
// tables reckon), rounded half to even.
int UpgradePrice(int priceCoin, int upgradePriceCoin, int level, float growth);

// The same at the growth of the catalogue the game runs with, for a weapon that knows only its
// prices. Start-up sets it from the catalogue's economy; until then it is 0, so every upgrade
// above the first reads 0 and a missing set-up shows at once.
int UpgradePrice(int priceCoin, int upgradePriceCoin, int level);
void SetUpgradePriceGrowth(float growth);
