/*
 * Draws a tree of widgets and routes touches, the mouse pointer and the wheel to them. Collect
 * walks the tree afresh for each draw and hit test, handing alpha, tint and clipping down to
 * children, and sorts the result by depth; drawing goes through it forwards and hit testing
 * backwards, so what is seen on top is hit first. A touch that begins on a widget stays bound to
 * it in held_ until it ends, wherever it moves. OnEnable registers with the render and input
 * systems, and OnDisable undoes this.
 */
#include "engine/widgets/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

namespace {
std::optional<Widget::Rect> Intersect(std::optional<Widget::Rect> a, const Widget::Rect& b) {
  // No value means unclipped, so rectangles that don't overlap must give one of zero size instead.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Widget::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

float UIRoot::Scale() const { return ScaleFor(Screen::Width(), Screen::Height()); }

float UIRoot::ScaleFor(int width, int height) {
  // The smaller ratio makes the whole reference box fit: 1920 x 1200 against 1280 x 720 gives
  // min(1.5, 1.67) = 1.5.
  return std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
}

Vector2 UIRoot::RootToScreen(Vector2 p) const {
  float s = Scale();
  return {Screen::Width() * 0.5f + p.x * s, Screen::Height() * 0.5f + p.y * s};
}

Vector2 UIRoot::ScreenToRoot(Vector2 screen) const {
  float s = Scale();
  return {(screen.x - Screen::Width() * 0.5f) / s, (screen.y - Screen::Height() * 0.5f) / s};
}

SDL_FPoint UIRoot::RootToCanvas(Vector2 p) const {
  Vector2 s = RootToScreen(p);
  // Screen positions count up from the bottom and canvas positions down from the top, hence the
  // flip.
  return {s.x, static_cast<float>(Screen::Height()) - s.y};
}

SDL_FRect UIRoot::RectToCanvas(const Widget::Rect& r) const {
  // With y up, the top edge is r.y + r.h, which becomes the canvas rectangle's y.
  SDL_FPoint tl = RootToCanvas({r.x, r.y + r.h});
  float s = Scale();
  return {tl.x, tl.y, r.w * s, r.h * s};
}

void UIRoot::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->AddOverlay(this);
  if (InputSystem* in = InputSystem::Current()) {
    in->AddTouchReceiver(this);
    wheelToken_ = in->onWheel.Subscribe([this](Vector2 at, Vector2 amount) { OnWheel(at, amount); });
  }
}

void UIRoot::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveOverlay(this);
  if (InputSystem* in = InputSystem::Current()) {
    in->RemoveTouchReceiver(this);
    in->onWheel.Unsubscribe(wheelToken_);
  }
  // Later events for these touches find no entry, so OnTouch returns false for them.
  held_.clear();
}

void UIRoot::CollectFrom(const Transform* node, float alpha, Color tint, std::optional<Widget::Rect> clip,
                         std::vector<Item>& out) const {
  GameObject* go = node->gameObject;
  if (!go->ActiveSelf() || go->IsDestroyed()) return;
  std::vector<Widget*> widgets = go->GetComponents<Widget>();
  // Two passes, so that widgets sharing an object all get the combined values: alphas of 0.5 and
  // 0.5 give both of them, and the children, 0.25.
  for (Widget* w : widgets) {
    if (!w->IsEnabled()) continue;
    alpha *= w->alpha;
    tint = tint * w->tint;
  }
  for (Widget* w : widgets) {
    if (w->IsEnabled()) out.push_back({w, alpha, tint, clip});
  }
  // Narrowed after the object's own widgets were added, so a view clips its children but not
  // itself. Nested views clip to their overlap.
  if (auto* view = go->GetComponent<ScrollView>(); view && view->IsEnabled()) clip = Intersect(clip, view->RootRect());
  for (const Transform* child : node->Children()) CollectFrom(child, alpha, tint, clip, out);
}

std::vector<UIRoot::Item> UIRoot::Collect() const {
  std::vector<Item> items;
  CollectFrom(transform, 1.0f, Color::White(), std::nullopt, items);
  // The sort must be stable: at equal depth the tree order stays, with children after their
  // parents and so drawn over them.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.widget->depth < b.widget->depth; });
  return items;
}

void UIRoot::DrawOverlay(Canvas& canvas) {
  for (const Item& item : Collect()) {
    if (item.alpha <= 0.001f) continue;
    if (item.clip) {
      SDL_FRect f = RectToCanvas(*item.clip);
      SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                 static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
      if (r.w <= 0 || r.h <= 0) continue;
      canvas.SetClip(&r);
    } else {
      canvas.SetClip(nullptr);
    }
    item.widget->Draw(Widget::DrawArgs{canvas, *this, item.alpha, item.tint, item.widget->RootRect()});
  }
  canvas.SetClip(nullptr);
}

void UIRoot::Update() {
  InputSystem* input = InputSystem::Current();
  std::optional<Vector2> pointer = input ? input->MousePointer() : std::nullopt;
  // Takes the topmost widget of any kind, so a panel with a collider over a button ends that
  // button's hover.
  Button* now = pointer ? dynamic_cast<Button*>(HitTest(*pointer)) : nullptr;
  if (hovered_.get() == now) return;
  if (Button* before = hovered_.get()) before->SetHovered(false);
  hovered_ = now;
  if (now) now->SetHovered(true);
}

Widget* UIRoot::HitTest(Vector2 screen) const {
  Vector2 p = ScreenToRoot(screen);
  std::vector<Item> items = Collect();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Widget* w = it->widget;
    if (!w->ColliderEnabled()) continue;
    if (it->clip && !it->clip->Contains(p)) continue;
    if (w->RootRect().Contains(p)) return w;
  }
  return nullptr;
}

bool UIRoot::OnTouch(const Touch& touch) {
  Vector2 p = ScreenToRoot(touch.position);
  if (touch.phase == TouchPhase::Began) {
    Widget* hit = HitTest(touch.position);
    if (!hit) return false;
    Held& h = held_[touch.id];
    h = Held{Ref<Widget>(hit), Ref<ScrollView>(hit->GetComponentInParent<ScrollView>()), p, p, false};
    hit->OnTouchDown(TouchEvent{touch.id, touch.position, p, Vector2::Zero(), &h.moved});
    return true;
  }
  auto found = held_.find(touch.id);
  if (found == held_.end()) return false;
  Held& h = found->second;
  // The delta needs the previous position, so h.last is updated afterwards.
  TouchEvent ev{touch.id, touch.position, p, p - h.last, &h.moved};
  h.last = p;
  if (touch.phase == TouchPhase::Moved) {
    // Measured from where the touch began, so many small steps add up. Once set, the mark stays
    // even if the finger returns.
    if (!h.moved && Vector2::Distance(p, h.start) > dragThreshold) h.moved = true;
    // The widget goes first: if it marks the touch as moved, the scroll view already gets this
    // event's delta.
    if (Widget* w = h.widget.get()) w->OnTouchDrag(ev);
    if (ScrollView* view = h.scroll.get(); view && h.moved) view->Drag(ev.delta);
    return true;
  }
  // The entry is erased before the handlers run, so they work on a copy and ev.moved has to point
  // into it.
  Held done = h;
  held_.erase(found);
  ev.moved = &done.moved;
  Widget* w = done.widget.get();
  // A phase other than Ended reports false here even when the finger is still on the widget.
  bool over = touch.phase == TouchPhase::Ended && w && w->RootRect().Contains(p);
  if (w) w->OnTouchUp(ev, over);
  if (ScrollView* view = done.scroll.get()) view->Release();
  return true;
}

}  // namespace engine

namespace engine {

bool UIRoot::OnWheel(Vector2 screen, Vector2 amount) {
  Widget* hit = HitTest(screen);
  ScrollView* view = hit ? hit->GetComponentInParent<ScrollView>() : nullptr;
  if (!view) return false;
  // Turning the wheel towards the player (negative y) shows what lies further down, or further
  // right on a horizontal list, so the content moves up (or left).
  if (view->movement == ScrollView::Movement::Vertical) {
    view->Scroll(Vector2(0.0f, -amount.y * wheelStep));
  } else {
    // A sideways amount wins if there is one; otherwise the ordinary wheel scrolls the list, with
    // amount.y -1 moving the content left by wheelStep.
    view->Scroll(Vector2((amount.x != 0.0f ? -amount.x : amount.y) * wheelStep, 0.0f));
  }
  return true;
}

}  // namespace engine
