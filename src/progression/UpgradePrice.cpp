#include "progression/UpgradePrice.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

int UpgradePrice(int priceCoin, int upgradePriceCoin, int level, float growth) {
  int base = priceCoin > 0 ? priceCoin : upgradePriceCoin;
  float price = std::pow(growth, static_cast<float>(level)) * static_cast<float>(base);
  return engine::Mathf::RoundToInt(std::min(static_cast<double>(price), 2147483647.0));
}
