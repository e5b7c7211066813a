#include "engine/widgets/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine {

// Curves may overshoot 0..1 (a bounce), so the value is not clamped.
void TweenPosition::Apply(float value) { transform->SetLocalPosition(from + (to - from) * value); }

}  // namespace engine
