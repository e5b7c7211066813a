/*
 * Builds the coin pack screen and the coin counter, and runs the counter towards the balance. A
 * balance change raises OnCoinChange, which only works out a step per frame; Update then adds that
 * step until the shown number meets the balance. Purchases go to the shop rules, and the counter
 * learns of new coins through PersistenData alone.
 */
#include "ui/ShopCoinUI.h"

#include <algorithm>
#include <cstdint>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "progression/CoinShop.h"
#include "progression/PersistenData.h"
#include "ui/ShopCoinPrefab.h"

using engine::Vector2;

namespace {
constexpr Vector2 kCounter{-150, -44};  // from the top-right corner
constexpr Vector2 kCounterSize{240, 60};
constexpr float kTileStep = 214;
constexpr int kCounterDepth = 40;  // over every menu screen
}  // namespace

ShopCoinUI* ShopCoinUI::Create(engine::UILayout& layout, engine::Transform* uiRoot, CoinShop* rules,
                               const std::vector<InappCoinData>& packs) {
  engine::GameObject* holder = layout.Node("Coin shop", {0, 0}, uiRoot);
  const int d = ScreenKit::kScreenDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Coin packs", &holder->transform, d);
  // Added to the holder and not to the screen root, which MakeScreen leaves inactive.
  auto* ui = holder->AddComponent<ShopCoinUI>();
  ui->Adopt(s);
  ui->rules = rules;
  ui->data = packs;
  // Grows with the number of packs: five give 214 * 5 + 80 = 1150.
  float width = kTileStep * static_cast<float>(packs.size()) + 80;
  ScreenKit::Frame(layout, {0, 0}, {width, 500}, d + 1, s.body);
  ScreenKit::Text(layout, {"Title", "", {0, 190}, 48, Palette::Gold, engine::Label::Alignment::Center, d + 2, true, true, 800},
                  "coins.title", s.body);
  for (size_t i = 0; i < packs.size(); ++i) {
    // Centres the row on 0: five packs run from -2 * 214 = -428 to 428. With no packs the loop is
    // skipped, so size() - 1 never wraps.
    float x = (static_cast<float>(i) - static_cast<float>(packs.size() - 1) * 0.5f) * kTileStep;
    ShopCoinPrefab* tile = ShopCoinPrefab::Create(layout, s.body, x, d + 2);
    tile->SetItem(packs[i].coin, packs[i].price, packs[i].sku, ui);
    ui->prefabs.push_back(tile);
  }
  engine::Button* back = ScreenKit::TextButton(layout, {"Back", "bt_select", {0, -200}, {220, 70}, "", 30, d + 2},
                                               "common.back", s.body);
  back->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Close(); });

  // Hung from the holder, so closing the shop screen does not hide the counter.
  engine::GameObject* corner = layout.Node("Top right", {0, 0}, &holder->transform);
  corner->AddComponent<engine::UIAnchor>()->anchor = {1, 1};
  engine::GameObject* counter = layout.Node("Coins", kCounter, &corner->transform);
  ui->coinTopRight = counter;
  layout.Sprite({"Back", "panel_dark", {0, 0}, kCounterSize, kCounterDepth, engine::Color::White(), 20}, &counter->transform);
  layout.Sprite({"Coin", "coin", {-88, 0}, {46, 46}, kCounterDepth + 1}, &counter->transform);
  ui->lbCoin = layout.Text({"Amount", "0", {18, 0}, 30, engine::Color::White(), engine::Label::Alignment::Center,
                            kCounterDepth + 1, true, false, 150},
                           &counter->transform);
  // Starts at the present balance, so the counter does not run up from 0 when the menu is built.
  ui->currentCoinShow = PersistenData::Coin();
  ui->lbCoin->SetText(std::to_string(ui->currentCoinShow));
  ui->coinToken_ = PersistenData::OnCoinChange.Subscribe([ui](int coins) { ui->OnCoinChange(coins); });
  return ui;
}

// The event is reached through PersistenData and not owned here, and its handler holds a bare
// pointer to this component.
void ShopCoinUI::OnDestroy() { PersistenData::OnCoinChange.Unsubscribe(coinToken_); }

void ShopCoinUI::ShowCoinTopRight(bool show) {
  // Hides the counter only; Update still moves the number, so it is current when shown again.
  if (coinTopRight) coinTopRight->SetActive(show);
}

void ShopCoinUI::Buy(const std::string& sku) {
  if (rules) rules->Buy(sku);
}

// In 64 bits: the distance between two balances, and a step past the last one, need not fit an int.
void ShopCoinUI::OnCoinChange(int balance) {
  // Measured from the number now shown, so a change in mid-count aims afresh. From 700 to 1000 the
  // step is 300 / 15 = 20; a change under 15 gives 0, which Update treats as a jump.
  currentAdd = static_cast<int>((static_cast<int64_t>(balance) - currentCoinShow) / kCountFrames);
}

void ShopCoinUI::Update() {
  int balance = PersistenData::Coin();
  if (currentCoinShow == balance) return;
  // A step of 0, or one pointing away from the balance (a change made without the event), lands
  // at once.
  if (currentAdd == 0 || (currentAdd > 0) != (balance > currentCoinShow)) {
    currentCoinShow = balance;
  } else {
    int64_t next = static_cast<int64_t>(currentCoinShow) + currentAdd;
    // The last step is cut to the balance: a change of 100 has step 6, covers 96 in 16 frames and
    // stops at 100 on the 17th, not 102.
    currentCoinShow = static_cast<int>(currentAdd > 0 ? std::min<int64_t>(next, balance) : std::max<int64_t>(next, balance));
  }
  if (lbCoin) lbCoin->SetText(std::to_string(currentCoinShow));
}
