#pragma once

#include <string>

// One coin pack of the coin shop (catalogue record). The coins granted are fixed by the product
// name; `coin` is what the tile shows and is expected to match.
struct InappCoinData {
  int coin = 0;
  float price = 0.0f;  // money shown
  std::string sku;     // product name passed to PurchaseService::Purchase
};
