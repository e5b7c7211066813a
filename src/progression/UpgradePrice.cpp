#include "progression/UpgradePrice.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

int UpgradePrice(int priceCoin, int upgradePriceCoin, int level) {
  constexpr float kPriceGrowth = 1.25f;  // each upgrade costs this much more than the one before
  int base = priceCoin > 0 ? priceCoin : upgradePriceCoin;
  float price = std::pow(kPriceGrowth, static_cast<float>(level)) * static_cast<float>(base);
  return engine::Mathf::RoundToInt(std::min(static_cast<double>(price), 2147483647.0));
}
