#pragma once

#include <string>

#include "engine/core/Event.h"
#include "services/Product.h"

class StoreProvider;

// The game's only door to in-app purchases. Outcomes arrive only through the events, every
// subscriber hearing every one; what a product grants is decided by the screens that subscribe.
class PurchaseService {
 public:
  PurchaseService() = delete;

  static inline engine::Event<const Product&> PurchaseCompleted;
  static inline engine::Event<const Product&> PurchaseFailed;
  // Products the store reports as owned after RestorePurchases. Kept apart from
  // PurchaseCompleted: a screen granting on completion would pay a bundle's coins again.
  static inline engine::Event<const Product&> PurchaseRestored;

  // Not owned; null removes. The provider unregisters itself when destroyed.
  static void SetProvider(StoreProvider* provider);
  static void ForgetProvider(const StoreProvider* provider);

  // Starts a purchase; with no store it fails at once.
  static void Purchase(const std::string& productName);
  static void RestorePurchases();

  // The line each PurchaseFailed subscriber logs: "The purchase of product <name> has failed."
  static std::string FailureMessage(const Product& product);
  static void LogPurchaseFailed(const Product& product);

  // Called by the provider.
  static void OnPurchaseCompleted(const std::string& productName);
  static void OnPurchaseFailed(const std::string& productName);
  static void OnPurchaseRestored(const std::string& productName);

 private:
  static inline StoreProvider* provider_ = nullptr;
};
