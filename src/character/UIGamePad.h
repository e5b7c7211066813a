#pragma once

#include "engine/math/Vector2.h"
#include "engine/widgets/Widget.h"

namespace engine {
class Transform;
}

// The on-screen movement pad: one finger holds it and drags the knob within a circle.
class UIGamePad : public engine::Widget {
 public:
  int mTouchID = -1;
  bool mPressed = false;
  engine::Transform* center = nullptr;      // scene; the pad's centre in the reference layout
  engine::Transform* joystickNum = nullptr;  // scene; the knob, a child of the pad
  float joystickRadius = 0.0f;               // content; reference units

  // The knob's offset in units of the radius: -1 … 1 per axis at the rim.
  engine::Vector2 Value() const;
  engine::Vector2 RawValue() const;
  void ResetJoyStick();

  UIGamePad();
  void OnTouchDown(const engine::TouchEvent& e) override;
  void OnTouchDrag(const engine::TouchEvent& e) override;
  void OnTouchUp(const engine::TouchEvent& e, bool over) override;

 private:
  void Process(const engine::TouchEvent& e);
};
