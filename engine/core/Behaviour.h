#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched off: while disabled it gets no Update, FixedUpdate or
// LateUpdate, and OnDisable/OnEnable mark the change.
class Behaviour : public Component {
 public:
  bool IsEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    EnabledChanged();
  }

 private:
  bool enabled_ = true;
};

}  // namespace engine
