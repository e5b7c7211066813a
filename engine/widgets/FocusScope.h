#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;

// Marks a screen for keyboard and gamepad navigation: while it is active, the buttons under its
// object can take the focus. Of the scopes active at once, the one with the highest `priority`
// leads, the latest enabled among equals, so a dialog opened over a screen takes the keys and
// hands them back when it closes.
class FocusScope : public Behaviour {
 public:
  int priority = 0;
  Ref<Button> firstFocus;  // focused when the scope leads and nothing in it has the focus
  Ref<Button> focused;     // kept while the scope is covered, so coming back finds the same button
  // Back (Escape, a gamepad's B, a phone's back key) while this scope leads.
  Event<> onBack;

  // The scope that takes the keys now, or null.
  static FocusScope* Leading();
  // Buttons under the scope that can take the focus now: active and touchable.
  std::vector<Button*> Candidates() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<FocusScope*>& Enabled();
  uint64_t enabledAt_ = 0;
};

}  // namespace engine
