#pragma once

#include "character/SoundGate.h"
#include "engine/core/Behaviour.h"

// The menu's live backdrop. Until its demo fight exists it only shows and hides its object.
class MenuVisualEffectController : public engine::Behaviour, public SoundGate {
 public:
  void Show(bool /*start*/) { gameObject->SetActive(true); }
  void Hide() { gameObject->SetActive(false); }
  bool CanPlaySound() const override { return true; }
};
