/*
 * Moves one shared opacity towards 0 or 1 each frame and copies it to the listed widgets.
 */
#include "character/TouchControlsFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Widget.h"

void TouchControlsFade::Update() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  bool keys = !alwaysShown && input && input->LastPress() == engine::InputSystem::PressKind::Keys;
  // Unscaled time ignores slow motion; a fadeSeconds of 0 gives step 1, the whole fade in one
  // frame.
  float step = fadeSeconds > 0.0f ? engine::Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
  shown_ = std::clamp(shown_ + (keys ? -step : step), 0.0f, 1.0f);
  for (engine::Widget* w : faded) {
    if (w) w->alpha = shown_;
  }
}
