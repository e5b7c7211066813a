#pragma once

#include <string>

// The store behind PurchaseService. It reports every purchase's outcome through
// PurchaseService::OnPurchaseCompleted or OnPurchaseFailed, and each product found by Restore
// through OnPurchaseRestored, on the main thread. A provider that goes away while registered
// unregisters itself.
class StoreProvider {
 public:
  StoreProvider() = default;
  StoreProvider(const StoreProvider&) = delete;
  StoreProvider& operator=(const StoreProvider&) = delete;
  virtual ~StoreProvider();

  virtual void Purchase(const std::string& productName) = 0;
  virtual void Restore() = 0;
};
