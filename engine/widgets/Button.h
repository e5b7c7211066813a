#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A touchable area (it draws nothing itself; the sprites and labels on its object and below it
// are its face, tinted while held). One touch holds the button from press to release: another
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

  bool IsPressed() const { return holder_ != kNone; }
  int HoldingTouch() const { return holder_; }

  void Awake() override;
  void OnDisable() override;
  void OnTouchDown(const TouchEvent& e) override;
  void OnTouchDrag(const TouchEvent& e) override;
  void OnTouchUp(const TouchEvent& e, bool over) override;

 private:
  static constexpr int kNone = -1000;
  int holder_ = kNone;
  Color restingTint_ = Color::White();
};

}  // namespace engine
