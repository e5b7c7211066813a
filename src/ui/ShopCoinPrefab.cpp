/*
 * Builds the tile for one coin pack and sends its tap to the shop that owns it. Create makes the
 * widgets with empty texts, and SetItem must follow to fill in the pack and the owner.
 */
#include "ui/ShopCoinPrefab.h"

#include <cstdio>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "ui/ScreenKit.h"
#include "ui/ShopCoinUI.h"

namespace {
constexpr engine::Vector2 kTileSize{196, 270};
}

ShopCoinPrefab* ShopCoinPrefab::Create(engine::UILayout& layout, engine::Transform* parent, float x, int depth) {
  engine::Button* b = layout.MakeButton({"Coin pack", "khung_nho", {x, 0}, kTileSize, "", 30, depth, engine::Color::White(),
                                         engine::Color::White(), 24},
                                        parent);
  auto* tile = b->gameObject->AddComponent<ShopCoinPrefab>();
  engine::Transform* t = b->transform;
  layout.Sprite({"Coins", "coin_stack", {0, 40}, {110, 110}, depth + 1}, t);
  tile->lbAmount = layout.Text({"Amount", "", {0, -40}, 32, Palette::Gold, engine::Label::Alignment::Center, depth + 1, true,
                                true, kTileSize.x * 0.86f},
                               t);
  layout.Sprite({"Price back", "bt_select", {0, -96}, {160, 52}, depth + 1}, t);
  tile->lbPrice = layout.Text({"Price", "", {0, -96}, 28, engine::Color::White(), engine::Label::Alignment::Center, depth + 2,
                               true, false, 140},
                              t);
  // The handler reads the tile's fields at the time of the tap, so a later SetItem needs no new
  // subscription.
  b->onClick.Subscribe([tile](const engine::TouchEvent&) { tile->ClickItem(); });
  return tile;
}

void ShopCoinPrefab::SetItem(int coins, float price, const std::string& sku, ShopCoinUI* owner) {
  amount = coins;
  inapp_sku = sku;
  shopCoinUI = owner;
  lbAmount->SetText(std::string("+").append(std::to_string(coins)));
  char text[32];
  // Two decimals with the sign behind: 4.99 gives "4.99$". The size limit cuts an overlong text
  // instead of writing past the buffer.
  std::snprintf(text, sizeof text, "%.2f$", static_cast<double>(price));
  lbPrice->SetText(text);
}

void ShopCoinPrefab::ClickItem() {
  // A tile that has had no SetItem has no owner, and its tap does nothing.
  if (shopCoinUI) shopCoinUI->Buy(inapp_sku);
}
