/*
 * Passes purchase requests to the registered store provider and turns the provider's reports into
 * events. Without a provider a purchase fails through the same event, so callers need only one
 * path for failure.
 */
#include "services/PurchaseService.h"

#include "engine/core/Log.h"
#include "services/StoreProvider.h"

void PurchaseService::SetProvider(StoreProvider* provider) { provider_ = provider; }

void PurchaseService::ForgetProvider(const StoreProvider* provider) {
  // Clears only its own registration: if B has replaced A, a late call for A leaves B in place.
  if (provider_ == provider) provider_ = nullptr;
}

void PurchaseService::Purchase(const std::string& productName) {
  if (!provider_) {
    OnPurchaseFailed(productName);
    return;
  }
  provider_->Purchase(productName);
}

void PurchaseService::RestorePurchases() {
  // Without a provider no event is raised.
  if (provider_) provider_->Restore();
}

std::string PurchaseService::FailureMessage(const Product& product) {
  return "The purchase of product " + product.Name + " has failed.";
}

void PurchaseService::LogPurchaseFailed(const Product& product) { engine::Log::Info(FailureMessage(product)); }

// The Product is a temporary that ends with this statement, so a subscriber that needs the name
// later has to copy it.
void PurchaseService::OnPurchaseCompleted(const std::string& productName) { PurchaseCompleted.Raise(Product{productName}); }

void PurchaseService::OnPurchaseFailed(const std::string& productName) { PurchaseFailed.Raise(Product{productName}); }

void PurchaseService::OnPurchaseRestored(const std::string& productName) { PurchaseRestored.Raise(Product{productName}); }
