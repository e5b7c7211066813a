/*
 * Declares a store that holds one event token for each purchase outcome it forwards.
 */
#pragma once

#include "engine/core/Event.h"
#include "progression/InappStore.h"

// The shops' purchases through the purchase service.
class ServiceInappStore : public InappStore {
 public:
  ServiceInappStore();
  ~ServiceInappStore() override;
  // A copy would share the tokens, and destroying it would unsubscribe the original's callbacks.
  ServiceInappStore(const ServiceInappStore&) = delete;
  ServiceInappStore& operator=(const ServiceInappStore&) = delete;

  void Purchase(const std::string& productName) override;

 private:
  engine::EventToken completed_, failed_, restored_;
};
