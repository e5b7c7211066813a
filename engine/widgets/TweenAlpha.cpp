/*
 * Blends a widget's alpha between two ends, clamping the result because curves may overshoot;
 * without a widget it does nothing.
 */
#include "engine/widgets/TweenAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/Widget.h"

namespace engine {

void TweenAlpha::Apply(float value) {
  if (Widget* w = GetComponent<Widget>()) w->alpha = Mathf::Clamp01(from + (to - from) * value);
}

}  // namespace engine
