#pragma once

#include <string>
#include <vector>

#include "progression/InappStore.h"

namespace testing_support {

// A store whose purchases wait for the test to complete or fail them.
class FakeStore : public InappStore {
 public:
  std::vector<std::string> requested;
  void Purchase(const std::string& productName) override { requested.push_back(productName); }
  void Complete(const std::string& productName) { OnCompleted.Raise(productName); }
  void Fail(const std::string& productName) { OnFailed.Raise(productName); }
  void Restore(const std::string& productName) { OnRestored.Raise(productName); }
};

}  // namespace testing_support
