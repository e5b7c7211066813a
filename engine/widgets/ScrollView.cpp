/*
 * Moves a content transform along one axis and keeps its widgets' bounding box against the view's
 * rectangle. Drag, Scroll and the momentum in Update each call Move and then Constrain, so an
 * overshoot is corrected in the same call. Drag also records a speed, which Update uses up once
 * Release has ended the drag.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

ScrollView::ScrollView() { colliderEnabled_ = true; }

Transform* ScrollView::Content() {
  if (!content && transform->ChildCount() > 0) content = transform->GetChild(0);
  return content;
}

Widget::Rect ScrollView::ContentRect() const {
  Transform* c = content ? content : (transform->ChildCount() > 0 ? transform->GetChild(0) : nullptr);
  if (!c) return {};
  // The box starts inside out, so if no active widget widens it, x0 stays above x1 and an empty
  // rectangle is returned.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Widget* w : c->gameObject->GetComponentsInChildren<Widget>()) {
    if (!w->IsActiveAndEnabled()) continue;
    Rect r = w->RootRect();
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void ScrollView::Move(float amount) {
  Transform* c = Content();
  if (!c) return;
  Vector3 p = c->LocalPosition();
  if (movement == Movement::Vertical) {
    p.y += amount;
  } else {
    p.x += amount;
  }
  c->SetLocalPosition(p);
}

void ScrollView::Constrain() {
  Rect view = RootRect(), box = ContentRect();
  if (box.w <= 0.0f && box.h <= 0.0f) return;
  if (movement == Movement::Vertical) {
    float top = view.y + view.h, boxTop = box.y + box.h;
    // Content shorter than the view is pinned to the top. For a view from -100 to 100, a box from
    // -50 to 70 moves up 30, while a taller one from -80 to 220 moves down 20 to close the gap
    // below.
    if (box.h <= view.h || boxTop < top) {
      Move(top - boxTop);
    } else if (box.y > view.y) {
      Move(view.y - box.y);
    }
  } else {
    float right = view.x + view.w, boxRight = box.x + box.w;
    if (box.w <= view.w || box.x > view.x) {
      Move(view.x - box.x);
    } else if (boxRight < right) {
      Move(right - boxRight);
    }
  }
}

void ScrollView::Drag(Vector2 delta) {
  float amount = movement == Movement::Vertical ? delta.y : delta.x;
  dragging_ = true;
  Move(amount);
  Constrain();
  // The floor avoids a division by zero and caps the speed after a very short frame: 10 units give
  // at most 1200 per second.
  float dt = std::max(Time::UnscaledDeltaTime(), 1.0f / 120.0f);
  lastDragAmount_ = amount;
  velocity_ = amount / dt;
}

void ScrollView::Scroll(Vector2 delta) {
  velocity_ = 0.0f;
  Move(movement == Movement::Vertical ? delta.y : delta.x);
  Constrain();
}

void ScrollView::Release() {
  dragging_ = false;
  // A last drag with no movement along the axis leaves no momentum. A touch released without a
  // drag lands here too, so a tap stops a coasting list.
  if (lastDragAmount_ == 0.0f) velocity_ = 0.0f;
  lastDragAmount_ = 0.0f;
}

void ScrollView::ResetPosition() {
  velocity_ = 0.0f;
  Rect view = RootRect(), box = ContentRect();
  if (box.w <= 0.0f && box.h <= 0.0f) return;
  if (movement == Movement::Vertical) {
    Move((view.y + view.h) - (box.y + box.h));
  } else {
    Move(view.x - box.x);
  }
}

void ScrollView::Update() {
  if (dragging_ || velocity_ == 0.0f) return;
  // Menus scroll in real time: a paused game still scrolls its lists.
  float dt = Time::UnscaledDeltaTime();
  Move(velocity_ * dt);
  Constrain();
  // The exponential makes the slowdown independent of frame rate. At decay 6, a speed of 600 falls
  // below the cutoff of 5 after about 0.8 seconds.
  velocity_ *= std::exp(-momentumDecay * dt);
  if (std::fabs(velocity_) < 5.0f) velocity_ = 0.0f;
}

}  // namespace engine
