#pragma once

#include <set>
#include <string>
#include <vector>

#include "services/StoreProvider.h"

// A store that does what it is told, for tests.
class ScriptedStoreProvider : public StoreProvider {
 public:
  std::set<std::string> failing;     // products whose purchase fails at once (unless held)
  bool hold = false;                 // keep purchases pending until Finish
  std::vector<std::string> owned;    // what Restore reports
  std::vector<std::string> requested;  // every Purchase call, in order
  std::vector<std::string> pending;    // held purchases, oldest first
  int restoreCalls = 0;

  void Purchase(const std::string& productName) override;
  void Restore() override;

  // Ends the oldest held purchase of this product; nothing when none is held.
  void Finish(const std::string& productName, bool success);

 private:
  void Report(const std::string& productName, bool success);
};
