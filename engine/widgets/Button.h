#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A touchable area (it draws nothing itself; the sprites and labels on its object and below it
// are its face, tinted while held, and more lightly while a mouse points at it). One touch holds the button from press to release: another
// finger going down on a held button is ignored, and only the holding touch drags, releases
// and clicks it. A click is a release over the button by a touch that did not move.
class Button : public Widget {
 public:
  Button();

  Event<const TouchEvent&> onPress;
  Event<const TouchEvent&> onRelease;
  Event<const TouchEvent&> onDrag;
  Event<const TouchEvent&> onClick;

  Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
  // Keys and gamepads can move the focus onto it (FocusScope); false for a button that only
  // catches touches, such as the shade behind a dialog.
  bool focusable = true;
  Color hoverTint{0.92f, 0.92f, 0.92f, 1.0f};

  bool IsPressed() const { return holder_ != kNone; }
  int HoldingTouch() const { return holder_; }
  bool IsHovered() const { return hovered_; }
  // Set by the UI root for the button under the mouse pointer.
  void SetHovered(bool hovered);
  // A click from a key or a gamepad (the focus, FocusNavigator): the click of a touch that
  // went down and up on the spot, without the press and release.
  void Click();
  // A button that has just appeared where another was takes no touches or clicks for a moment,
  // so the second tap of a quick double tap on the other one does not press it.
  void HoldOff(float seconds);
  bool TakesTouches() const;

  void Awake() override;
  void OnDisable() override;
  void OnTouchDown(const TouchEvent& e) override;
  void OnTouchDrag(const TouchEvent& e) override;
  void OnTouchUp(const TouchEvent& e, bool over) override;

 private:
  // Tints the face for the state it is in, keeping the tint it rests at.
  void Shade();

  static constexpr int kNone = -1000;
  static constexpr int kKeyTouch = -1001;  // the touch id of a click made with keys
  int holder_ = kNone;
  bool hovered_ = false;
  bool shaded_ = false;  // the face is tinted; restingTint_ holds its own tint
  Color restingTint_ = Color::White();
  double holdOffUntil_ = 0.0;  // unscaled time
};

}  // namespace engine
