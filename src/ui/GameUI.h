#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// Base of the two full-screen layers, the menu and the HUD: one root object shown and hidden.
class GameUI : public engine::Behaviour {
 public:
  engine::GameObject* Panel = nullptr;

  void Show() {
    if (Panel) Panel->SetActive(true);
  }
  void Hide() {
    if (Panel) Panel->SetActive(false);
  }
};
