#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

class CameraShakeController;
class TouchControlsFade;
namespace engine {
class Widget;
}

// Carries the options that act in play to what they govern, every frame: the camera's shake
// (off sets its strength to nothing) and when the on-screen controls show (auto fades them out
// for keys and gamepads, always keeps them, never hides them and leaves them untouchable).
class OptionsEffects : public engine::Behaviour {
 public:
  CameraShakeController* shaker = nullptr;  // scene
  float shakeScale = 0;                     // the shake's strength when on
  TouchControlsFade* fade = nullptr;        // scene
  bool phone = false;                       // a phone's screen is its only controller: never is auto

  void LateUpdate() override;

 private:
  struct Touchable {
    engine::Widget* widget;
    bool collider;
  };
  void SetTouchable(bool touchable);
  std::vector<Touchable> touchables_;
  bool hidden_ = false;
};
