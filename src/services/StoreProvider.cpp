/*
 * Has PurchaseService forget a provider that is being destroyed.
 */
#include "services/StoreProvider.h"

#include "services/PurchaseService.h"

StoreProvider::~StoreProvider() { PurchaseService::ForgetProvider(this); }
