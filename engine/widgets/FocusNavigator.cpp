/*
 * Drives button focus from keys and gamepads. Update polls the input and passes it to Move,
 * Activate and Back, which act on the leading scope; LateUpdate then fits the frame to the result.
 * The focus is stored in the scope, so each scope keeps its own, while the navigator holds the
 * repeat timing and the frame.
 */
#include "engine/widgets/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/UISprite.h"

namespace engine {

namespace {

Vector2 Centre(const Widget::Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

int DeepestDepth(const Button& b) {
  int d = b.depth;
  for (Widget* w : b.gameObject->GetComponentsInChildren<Widget>()) d = std::max(d, w->depth);
  return d;
}

}  // namespace

void FocusNavigator::Awake() { MakeFrame(); }

void FocusNavigator::MakeFrame() {
  // Called again on every LateUpdate, so it must do nothing once the frame exists.
  if (frame_ || frameSprite.empty()) return;
  GameObject* go = gameObject->GetScene()->CreateObject("Focus frame", &gameObject->transform);
  frame_ = go->AddComponent<UISprite>();
  frame_->spriteName = frameSprite;
  frame_->type = UISprite::Type::Sliced;
  frame_->border = frameBorder;
  go->SetActive(false);
}

Button* FocusNavigator::Focused() const {
  FocusScope* scope = FocusScope::Leading();
  if (!scope) return nullptr;
  Button* b = scope->focused.get();
  // A button that was hidden or lost its collider counts as no focus, though the scope still
  // refers to it; EnsureFocus then replaces it.
  if (!b || !b->gameObject->ActiveInHierarchy() || !b->ColliderEnabled()) return nullptr;
  return b;
}

Button* FocusNavigator::EnsureFocus(FocusScope& scope) {
  if (Button* b = Focused()) return b;
  Button* first = scope.firstFocus.get();
  if (!first || !first->gameObject->ActiveInHierarchy() || !first->ColliderEnabled()) {
    // The top-left button: reading order.
    first = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Button* b : scope.Candidates()) {
      Vector2 c = Centre(b->RootRect());
      // The lowest score wins, and with y up a higher button scores lower. Height weighs four
      // times as much as sideways distance: (30, 110) scores -410 and beats (0, 100) at -400.
      float score = -c.y * 4.0f + c.x;
      if (score < best) {
        best = score;
        first = b;
      }
    }
  }
  // With no candidates this stores null, clearing a stale focus.
  scope.focused = first;
  return first;
}

void FocusNavigator::Focus(Button* button) {
  if (FocusScope* scope = FocusScope::Leading()) scope->focused = button;
}

void FocusNavigator::Move(Vector2 direction) {
  FocusScope* scope = FocusScope::Leading();
  if (!scope) return;
  Button* from = Focused();
  // With nothing focused, the first push only places the focus.
  if (!from) {
    EnsureFocus(*scope);
    return;
  }
  Vector2 origin = Centre(from->RootRect());
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : scope->Candidates()) {
    if (b == from) continue;
    Vector2 d = Centre(b->RootRect()) - origin;
    float along = d.x * direction.x + d.y * direction.y;
    // Leaves out buttons behind or level with the current one.
    if (along <= 1.0f) continue;
    // The distance off the line of travel. A button 100 ahead and 60 aside scores 250, so one 200
    // straight ahead wins with 200.
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats nearer but far off to the side.
    float score = along + across * 2.5f;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With nothing ahead the focus stays put; it does not wrap round.
  if (best) scope->focused = best;
}

void FocusNavigator::Activate() {
  Button* b = Focused();
  if (b) b->Click();
}

void FocusNavigator::Back() {
  if (FocusScope* scope = FocusScope::Leading()) scope->onBack.Raise();
}

Vector2 FocusNavigator::ReadDirection() {
  const InputSystem* in = InputSystem::Current();
  if (!in) return {};
  if (in->GetKey(SDL_SCANCODE_UP) || in->GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_UP)) return {0, 1};
  if (in->GetKey(SDL_SCANCODE_DOWN) || in->GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return {0, -1};
  if (in->GetKey(SDL_SCANCODE_LEFT) || in->GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return {-1, 0};
  if (in->GetKey(SDL_SCANCODE_RIGHT) || in->GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return {1, 0};
  float x = in->GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX);
  float y = in->GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY);  // down is positive on a pad
  // The stronger axis decides, so a diagonal push gives one direction: x 0.7 with y 0.65 is
  // horizontal. A tie goes to x.
  if (std::fabs(x) >= stickThreshold && std::fabs(x) >= std::fabs(y)) return {x > 0 ? 1.0f : -1.0f, 0};
  if (std::fabs(y) >= stickThreshold) return {0, y > 0 ? -1.0f : 1.0f};
  return {};
}

void FocusNavigator::Update() {
  const InputSystem* in = InputSystem::Current();
  FocusScope* scope = FocusScope::Leading();
  if (!in || !scope) {
    heldDirection_ = {};
    return;
  }
  if (scope != lastScope_.get()) {
    // A screen that has just come up does not take a key held from the one before it.
    lastScope_ = scope;
    // Noted as already held, the direction moves nothing until repeatDelay has passed. Returning
    // here also ignores confirm and back presses for this frame.
    heldDirection_ = ReadDirection();
    heldFor_ = 0;
    nextRepeat_ = repeatDelay;
    return;
  }
  Vector2 dir = ReadDirection();
  if (dir.x != 0.0f || dir.y != 0.0f) {
    if (dir.x != heldDirection_.x || dir.y != heldDirection_.y) {
      heldDirection_ = dir;
      heldFor_ = 0;
      nextRepeat_ = repeatDelay;
      Move(dir);
    } else {
      heldFor_ += Time::UnscaledDeltaTime();
      if (heldFor_ >= nextRepeat_) {
        // Advanced from its own value rather than from heldFor_, so frame lengths do not add
        // drift. With the default timings moves come at 0, 0.45, 0.60 and 0.75 seconds, at most
        // one a frame.
        nextRepeat_ += repeatEvery;
        Move(dir);
      }
    }
  } else {
    // Letting go makes the next push count as new, even in the same direction.
    heldDirection_ = {};
  }
  if (in->GetKeyDown(SDL_SCANCODE_RETURN) || in->GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
      in->GamepadButtonDown(SDL_CONTROLLER_BUTTON_A)) {
    // Confirming with no focus picks a button and clicks it in the same press.
    EnsureFocus(*scope);
    Activate();
  } else if (in->GetKeyDown(SDL_SCANCODE_ESCAPE) || in->GetKeyDown(SDL_SCANCODE_AC_BACK) ||
             in->GamepadButtonDown(SDL_CONTROLLER_BUTTON_B)) {
    Back();
  }
}

void FocusNavigator::LateUpdate() {
  MakeFrame();  // the sprite may be named after the navigator was added
  if (!frame_) return;
  const InputSystem* in = InputSystem::Current();
  bool keys = in && in->LastPress() == InputSystem::PressKind::Keys;
  FocusScope* scope = FocusScope::Leading();
  // Focus is filled in here only while keys were used last, so a touch player gets no frame.
  Button* b = keys && scope ? EnsureFocus(*scope) : nullptr;
  frame_->gameObject->SetActive(b != nullptr);
  if (!b) return;
  Widget::Rect r = b->RootRect();
  frame_->transform->SetLocalPosition({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
  // The margin applies on both sides: 200x60 with a margin of 8 becomes 216x76.
  frame_->size = {r.w + frameMargin * 2, r.h + frameMargin * 2};
  // One above the deepest widget on or below the button, worked out each frame so that the frame
  // follows changes in depth.
  frame_->depth = DeepestDepth(*b) + 1;
}

}  // namespace engine
