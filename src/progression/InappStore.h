#pragma once

#include <string>

#include "engine/core/Event.h"

// In-app purchases as the progression rules see them: the screens' layer fills it from the
// purchase service, which this layer cannot reach. Outcomes arrive only through the events, by
// product name, every subscriber hearing every one.
class InappStore {
 public:
  virtual ~InappStore() = default;

  virtual void Purchase(const std::string& productName) = 0;

  engine::Event<const std::string&> OnCompleted;
  engine::Event<const std::string&> OnFailed;
  // Owned products reported again after a restore; kept apart from OnCompleted, so a rule can
  // give back what was owned without paying a second time.
  engine::Event<const std::string&> OnRestored;
};
