#pragma once

#include <string>

// A store product as the purchase events report it.
struct Product {
  std::string Name;  // the name given to PurchaseService::Purchase
};
