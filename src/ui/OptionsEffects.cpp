/*
 * Applies the stored options to the camera shaker and the on-screen controls in LateUpdate.
 * Options are read again each frame, so a change made in the options screen needs no notification.
 * The colliders, by contrast, are touched just when the hidden state flips, with hidden_
 * remembering the last state applied.
 */
#include "ui/OptionsEffects.h"

#include "character/CameraShakeController.h"
#include "character/TouchControlsFade.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Widget.h"
#include "ui/OptionsUI.h"

void OptionsEffects::LateUpdate() {
  if (shaker) shaker->shakeScale = OptionsUI::ScreenShake() ? shakeScale : 0.0f;
  if (!fade) return;
  OptionsUI::TouchControls mode = OptionsUI::TouchControlsMode();
  // Changes the local copy alone; the stored choice stays Never.
  if (phone && mode == OptionsUI::TouchControls::Never) mode = OptionsUI::TouchControls::Auto;
  fade->alwaysShown = phone || mode == OptionsUI::TouchControls::Always;
  bool never = mode == OptionsUI::TouchControls::Never;
  if (never) {
    // After the fade has set its alpha for this frame.
    for (engine::Widget* w : fade->faded) {
      if (w) w->alpha = 0;
    }
  }
  if (never != hidden_) SetTouchable(!never);
}

void OptionsEffects::SetTouchable(bool touchable) {
  hidden_ = !touchable;
  if (!touchable) {
    touchables_.clear();
    for (engine::Widget* w : fade->faded) {
      if (!w) continue;
      for (engine::Widget* part : w->gameObject->GetComponentsInChildren<engine::Widget>(true)) {
        // The state is saved before the collider goes off, so a part that was already off is not
        // switched on when the controls return.
        touchables_.push_back({part, part->ColliderEnabled()});
        part->SetColliderEnabled(false);
      }
    }
  } else {
    for (const Touchable& t : touchables_) t.widget->SetColliderEnabled(t.collider);
    touchables_.clear();
  }
}
