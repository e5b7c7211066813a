/*
 * Advances a factor by frame time and passes it through the curve to the subclass's Apply. Play
 * sets direction and delay but keeps the factor, so a tween reversed midway turns back from where
 * it is.
 */
#include "engine/widgets/Tweener.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Tweener::Play(bool forward) {
  forward_ = forward;
  playing_ = true;
  delayLeft_ = delay;
}

void Tweener::ResetToBeginning() {
  playing_ = false;
  delayLeft_ = delay;
  factor_ = forward_ ? 0.0f : 1.0f;
  Sample();
}

void Tweener::SetFactor(float factor) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  Sample();
}

void Tweener::Update() {
  if (!playing_) return;
  float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // Time beyond the delay moves the tween: 0.1 left and a frame of 0.16 give 0.06.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  float step = duration > 0.0f ? dt / duration : 1.0f;
  factor_ += forward_ ? step : -step;
  bool finished = false;
  if (factor_ > 1.0f || factor_ < 0.0f) {
    switch (style) {
      case Style::Once:
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        finished = true;
        break;
      case Style::Loop:
        factor_ -= forward_ ? 1.0f : -1.0f;
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        break;
      case Style::PingPong:
        // Reflects the overshoot: 1.2 becomes 0.8, and -0.2 becomes 0.2.
        factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        forward_ = !forward_;
        break;
    }
  } else if (style == Style::Once && (forward_ ? factor_ >= 1.0f : factor_ <= 0.0f)) {
    finished = true;
  }
  Sample();
  if (finished) {
    // Cleared before the event, so a handler can call Play again and have it last.
    playing_ = false;
    onFinished.Raise();
  }
}

}  // namespace engine
