#include "ui/ShopCoinUI.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "progression/PersistenData.h"

using engine::Vector2;

namespace {
constexpr Vector2 kCounter{500, 318};
constexpr Vector2 kBack{0, 0};
constexpr Vector2 kBackSize{220, 56};
}  // namespace

ShopCoinUI* ShopCoinUI::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* node = layout.Node("Coins", kCounter, uiRoot);
  layout.Sprite({"Back", "panel_dark", kBack, kBackSize, 40, engine::Color::White(), 20}, &node->transform);
  layout.Sprite({"Coin", "coin", {-80, 0}, {46, 46}, 41}, &node->transform);
  auto* ui = node->AddComponent<ShopCoinUI>();
  ui->lbCoin = layout.Text({"Amount", "0", {20, 0}, 30, engine::Color::White(), engine::Label::Alignment::Center, 41, true},
                           &node->transform);
  ui->ShowCoin(PersistenData::Coin());
  return ui;
}

void ShopCoinUI::ShowCoinTopRight(bool show) { gameObject->SetActive(show); }

void ShopCoinUI::OnEnable() {
  coinToken_ = PersistenData::OnCoinChange.Subscribe([this](int coins) { ShowCoin(coins); });
  ShowCoin(PersistenData::Coin());
}

void ShopCoinUI::OnDisable() { PersistenData::OnCoinChange.Unsubscribe(coinToken_); }

void ShopCoinUI::ShowCoin(int coins) {
  if (lbCoin) lbCoin->SetText(std::to_string(coins));
}
