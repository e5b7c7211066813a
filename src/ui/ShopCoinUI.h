#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Label;
class Transform;
class UILayout;
}  // namespace engine

// The coin counter at the top right of the screen; follows the balance as it changes.
class ShopCoinUI : public engine::Behaviour {
 public:
  static ShopCoinUI* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  engine::Label* lbCoin = nullptr;

  void ShowCoinTopRight(bool show);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCoin(int coins);
  engine::Event<int>::Token coinToken_;
};
