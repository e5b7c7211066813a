#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/SceneFixture.h"

namespace testing_support {

// The callbacks test components report, in the order they came.
using Calls = std::vector<std::string>;
inline Calls& CallLog() {
  static Calls calls;
  return calls;
}

// A scene whose test components write their callbacks to CallLog(); each test starts it empty.
class CallLogFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    CallLog().clear();
  }
  Calls Take() { return std::exchange(CallLog(), {}); }
};

}  // namespace testing_support
