#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "services/StoreProvider.h"

namespace engine {
class GameObject;
class Label;
class Transform;
class UILayout;
}  // namespace engine

// The desktop's simulated store: every purchase asks for confirmation in a dialog; "Buy"
// completes it and "Cancel" fails it, as a real store reports a cancelled payment.
class DesktopStoreProvider : public engine::Behaviour, public StoreProvider {
 public:
  static DesktopStoreProvider* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  // The dialog's question for a product: its name and price in the player's words. Unset, or
  // empty for a product it does not know, the dialog names the product as the store does.
  std::function<std::string(const std::string& productName)> question;
  // The dialog's own words (title, Buy, Cancel), for whoever localises them.
  engine::GameObject* Dialog() const { return dialog_; }

  void Purchase(const std::string& productName) override;
  // The simulated store keeps no account, so there is nothing to restore beyond what the game
  // itself has stored.
  void Restore() override {}
  void Answer(bool buy);
  const std::string& Pending() const { return pending_; }

 private:
  engine::GameObject* dialog_ = nullptr;
  engine::Label* question_ = nullptr;
  std::string pending_;
};
