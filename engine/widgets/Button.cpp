/*
 * Turns touches into press, drag, release and click events and tints the button to match. holder_
 * carries the state: a touch going down claims it, and later events count only if their id
 * matches.
 */
#include "engine/widgets/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

Button::Button() { colliderEnabled_ = true; }

void Button::Awake() {
  // Without a size of its own the button covers the face on its object.
  if (size.x > 0.0f && size.y > 0.0f) return;
  for (Widget* w : gameObject->GetComponents<Widget>()) {
    if (w != this && w->size.x > 0.0f && w->size.y > 0.0f) {
      size = w->size;
      // The pivot comes along with the size so that the two areas line up.
      pivot = w->pivot;
      break;
    }
  }
}

void Button::Shade() {
  bool shaded = holder_ != kNone || hovered_;
  // Saved only on leaving rest. Saving again when a hovered button is pressed would stack the
  // tints, 0.92 * 0.82 = 0.75 instead of 0.82.
  if (shaded && !shaded_) restingTint_ = tint;
  if (shaded) {
    tint = restingTint_ * (holder_ != kNone ? pressedTint : hoverTint);
  } else if (shaded_) {
    tint = restingTint_;
  }
  shaded_ = shaded;
}

void Button::SetHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  Shade();
}

void Button::HoldOff(float seconds) { holdOffUntil_ = Time::UnscaledTimeAsDouble() + seconds; }

bool Button::TakesTouches() const { return Time::UnscaledTimeAsDouble() >= holdOffUntil_; }

void Button::Click() {
  if (!TakesTouches()) return;
  TouchEvent e;
  e.touchId = kKeyTouch;
  Widget::Rect r = RootRect();
  e.position = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  onClick.Raise(e);
}

void Button::OnDisable() {
  // No release is raised, and the touch's later up no longer matches.
  holder_ = kNone;
  hovered_ = false;
  Shade();
}

void Button::OnTouchDown(const TouchEvent& e) {
  if (holder_ != kNone || !TakesTouches()) return;
  holder_ = e.touchId;
  Shade();
  onPress.Raise(e);
}

void Button::OnTouchDrag(const TouchEvent& e) {
  if (e.touchId != holder_) return;
  onDrag.Raise(e);
}

void Button::OnTouchUp(const TouchEvent& e, bool over) {
  if (e.touchId != holder_) return;
  // Freed first, so handlers see the button as no longer pressed.
  holder_ = kNone;
  Shade();
  onRelease.Raise(e);
  if (over && !e.Moved()) onClick.Raise(e);
}

}  // namespace engine
