#include "character/UIGamePad.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/UIRoot.h"

UIGamePad::UIGamePad() { colliderEnabled_ = true; }

engine::Vector2 UIGamePad::RawValue() const {
  if (!joystickNum) return {};
  engine::Vector3 p = joystickNum->LocalPosition();
  return {p.x, p.y};
}

engine::Vector2 UIGamePad::Value() const {
  return joystickRadius > 0.0f ? RawValue() / joystickRadius : engine::Vector2{};
}

void UIGamePad::ResetJoyStick() {
  if (joystickNum) joystickNum->SetLocalPosition(engine::Vector3::Zero());
}

void UIGamePad::OnTouchDown(const engine::TouchEvent& e) {
  if (mPressed) return;
  mPressed = true;
  mTouchID = e.touchId;
  Process(e);
}

void UIGamePad::OnTouchDrag(const engine::TouchEvent& e) {
  if (mPressed && e.touchId == mTouchID) Process(e);
}

// Any finger lifted from the pad lets it go, the holding one or not.
void UIGamePad::OnTouchUp(const engine::TouchEvent&, bool) {
  mPressed = false;
  ResetJoyStick();
}

void UIGamePad::Process(const engine::TouchEvent& e) {
  e.MarkMoved();
  // Finger and centre both in reference units, so the knob follows the finger at any window size.
  engine::Vector2 c;
  if (center) {
    engine::Vector3 p = center->Position();
    if (engine::UIRoot* root = Root()) p = root->transform->InverseTransformPoint(p);
    c = {p.x, p.y};
  }
  engine::Vector2 d = e.position - c;
  float length = d.Magnitude();
  engine::Vector2 knob = length < 0.00001f ? engine::Vector2{} : d / length * engine::Mathf::Clamp(length, 0.0f, joystickRadius);
  if (joystickNum) joystickNum->SetLocalPosition({knob.x, knob.y, 0.0f});
}
