#include "progression/UpgradePrice.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace {
float gGrowth = 0;
}  // namespace

int UpgradePrice(int priceCoin, int upgradePriceCoin, int level, float growth) {
  int base = priceCoin > 0 ? priceCoin : upgradePriceCoin;
  float price = std::pow(growth, static_cast<float>(level)) * static_cast<float>(base);
  return engine::Mathf::RoundToInt(std::min(static_cast<double>(price), 2147483647.0));
}

int UpgradePrice(int priceCoin, int upgradePriceCoin, int level) {
  return UpgradePrice(priceCoin, upgradePriceCoin, level, gGrowth);
}

void SetUpgradePriceGrowth(float growth) { gGrowth = growth; }
