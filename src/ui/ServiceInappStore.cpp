/*
 * Passes purchases on to PurchaseService and turns its product events into this store's own
 * events, which carry just the product's name. It listens from construction to destruction.
 */
#include "ui/ServiceInappStore.h"

#include "services/PurchaseService.h"

ServiceInappStore::ServiceInappStore() {
  completed_ = PurchaseService::PurchaseCompleted.Subscribe([this](const Product& p) { OnCompleted.Raise(p.Name); });
  failed_ = PurchaseService::PurchaseFailed.Subscribe([this](const Product& p) { OnFailed.Raise(p.Name); });
  restored_ = PurchaseService::PurchaseRestored.Subscribe([this](const Product& p) { OnRestored.Raise(p.Name); });
}

// The callbacks hold a pointer to this object, so they must be removed before it goes.
ServiceInappStore::~ServiceInappStore() {
  PurchaseService::PurchaseCompleted.Unsubscribe(completed_);
  PurchaseService::PurchaseFailed.Unsubscribe(failed_);
  PurchaseService::PurchaseRestored.Unsubscribe(restored_);
}

void ServiceInappStore::Purchase(const std::string& productName) { PurchaseService::Purchase(productName); }
