#include "engine/widgets/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

// Curves may overshoot 0..1 (a pop), so the value is not clamped.
void TweenScale::Apply(float value) { transform->SetLocalScale(from + (to - from) * value); }

}  // namespace engine
