#pragma once

#include <vector>

#include "progression/InappCoinData.h"
#include "ui/MenuScreen.h"

class CoinShop;
class ShopCoinPrefab;
namespace engine {
class GameObject;
class Label;
class Transform;
class UILayout;
}  // namespace engine

// The coin shop: five coin packs for money. It also owns the coin counter at the top right of
// the menu and the results, which counts towards the balance whenever it changes. The component
// sits on an object that is always active, so the counter runs while the shop is closed.
class ShopCoinUI : public MenuScreen {
 public:
  static ShopCoinUI* Create(engine::UILayout& layout, engine::Transform* uiRoot, CoinShop* rules,
                            const std::vector<InappCoinData>& packs);

  static constexpr int kCountFrames = 15;  // a change shows over 15 to 29 frames

  CoinShop* rules = nullptr;
  engine::Label* lbCoin = nullptr;
  std::vector<InappCoinData> data;
  std::vector<ShopCoinPrefab*> prefabs;
  engine::GameObject* coinTopRight = nullptr;
  int currentCoinShow = 0;
  int currentAdd = 0;

  void ShowCoinTopRight(bool show);
  void Buy(const std::string& sku);

  void Update() override;
  void OnDestroy() override;

 private:
  void OnCoinChange(int balance);
  engine::EventToken coinToken_;
};
