/*
 * Answers purchases and restores through PurchaseService, either inside the call or, when held,
 * later from Finish.
 */
#include "support/ScriptedStoreProvider.h"

#include <algorithm>

#include "services/PurchaseService.h"

void ScriptedStoreProvider::Purchase(const std::string& productName) {
  requested.push_back(productName);
  // A held purchase never consults `failing`; Finish's caller decides its outcome.
  if (hold) {
    pending.push_back(productName);
    return;
  }
  Report(productName, !failing.count(productName));
}

void ScriptedStoreProvider::Restore() {
  ++restoreCalls;
  for (const std::string& name : owned) PurchaseService::OnPurchaseRestored(name);
}

void ScriptedStoreProvider::Finish(const std::string& productName, bool success) {
  auto it = std::find(pending.begin(), pending.end(), productName);
  if (it == pending.end()) return;
  // Only one entry goes, so a product held twice needs two Finish calls.
  pending.erase(it);
  Report(productName, success);
}

void ScriptedStoreProvider::Report(const std::string& productName, bool success) {
  if (success) {
    PurchaseService::OnPurchaseCompleted(productName);
  } else {
    PurchaseService::OnPurchaseFailed(productName);
  }
}
