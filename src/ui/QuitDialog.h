#pragma once

#include "ui/MenuScreen.h"

namespace engine {
class Transform;
class UILayout;
}  // namespace engine

// "Quit the game?" over the menu: Back from the menu asks here before the game ends.
class QuitDialog : public MenuScreen {
 public:
  static QuitDialog* Create(engine::UILayout& layout, engine::Transform* parent);

  // Raised when the player confirms; the app ends its loop.
  engine::Event<> OnQuit;

  void Confirm();
};
