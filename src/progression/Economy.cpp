/*
 * Looks a bundle up by linear search; the first match wins.
 */
#include "progression/Economy.h"

const BundleData* Economy::Bundle(const std::string& sku) const {
  for (const BundleData& b : bundles) {
    if (b.sku == sku) return &b;
  }
  return nullptr;
}
