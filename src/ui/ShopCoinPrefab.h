#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class ShopCoinUI;
namespace engine {
class Label;
class Transform;
class UILayout;
}  // namespace engine

// One coin pack's tile: the coins and the money, bought with a tap.
class ShopCoinPrefab : public engine::Behaviour {
 public:
  static ShopCoinPrefab* Create(engine::UILayout& layout, engine::Transform* parent, float x, int depth);

  engine::Label* lbAmount = nullptr;
  engine::Label* lbPrice = nullptr;
  std::string inapp_sku;
  ShopCoinUI* shopCoinUI = nullptr;
  int amount = 0;

  void SetItem(int coins, float price, const std::string& sku, ShopCoinUI* owner);
  void ClickItem();
};
