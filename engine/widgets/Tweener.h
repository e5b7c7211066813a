#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Curve.h"

namespace engine {

// Base of the tweens: a factor runs from 0 to 1 (forward) or 1 to 0 (reverse) over `duration`
// seconds after `delay`, shaped by `curve`, in game time (stops while the time scale is 0) or
// real time. A tween is idle until played; a finished once-tween stops and raises onFinished.
class Tweener : public Behaviour {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1.0f;  // seconds
  float delay = 0.0f;     // seconds before each play starts moving
  Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool ignoreTimeScale = false;
  Style style = Style::Once;
  Event<> onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start of the current direction (0 forward, 1 reverse), applied at once, idle.
  void ResetToBeginning();
  // Jumps to a factor and applies it.
  void SetFactor(float factor);
  float Factor() const { return factor_; }
  bool IsPlaying() const { return playing_; }
  bool IsForward() const { return forward_; }

  void Update() override;

 protected:
  // Applies the shaped value (curve output, usually 0..1) to the target.
  virtual void Apply(float value) = 0;

 private:
  void Sample() { Apply(curve.Evaluate(factor_)); }

  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool forward_ = true;
  bool playing_ = false;
};

}  // namespace engine
