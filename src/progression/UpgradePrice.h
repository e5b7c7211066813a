#pragma once

// Coins the next upgrade of a weapon at `level` costs: its coin price, or for a weapon sold for
// money only its `upgradePriceCoin`, times `growth` per level (in single precision, as the upgrade
// tables reckon), rounded half to even.
int UpgradePrice(int priceCoin, int upgradePriceCoin, int level, float growth);
