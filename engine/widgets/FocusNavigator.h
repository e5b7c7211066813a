#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class FocusScope;
class UISprite;

// Moves a focus between the buttons of the leading FocusScope with the arrow keys, a gamepad's
// d-pad or left stick; Enter or A clicks the focused button, Escape, B or a phone's back key
// raises the scope's onBack. The focus is drawn as a frame around its button while the player
// uses keys or a gamepad, and hidden once they touch or click. Put it on the UI root's object.
class FocusNavigator : public Behaviour {
 public:
  std::string frameSprite;     // sliced sprite drawn around the focused button; empty draws none
  float frameBorder = 0.0f;    // atlas pixels of the frame's corners
  float frameMargin = 8.0f;    // reference units the frame stands out from the button
  float stickThreshold = 0.6f; // of the stick's travel before it counts as a push
  float repeatDelay = 0.45f;   // real seconds a held direction waits before repeating
  float repeatEvery = 0.15f;   // real seconds between repeats after that

  // The focused button of the leading scope, or null.
  Button* Focused() const;
  // Moves the focus one step; `direction` is one of the four unit vectors (y up).
  void Move(Vector2 direction);
  void Activate();
  void Back();
  // Focuses `button` in the leading scope.
  void Focus(Button* button);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Vector2 ReadDirection();
  Button* EnsureFocus(FocusScope& scope);
  void MakeFrame();

  Ref<FocusScope> lastScope_;
  Vector2 heldDirection_;
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
  UISprite* frame_ = nullptr;
};

}  // namespace engine
