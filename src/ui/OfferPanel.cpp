/*
 * Builds the screen that sells one bundle and passes its buy button on to the shop rules. Pressing
 * Buy leaves the panel open; it closes when the rules report this panel's sku as granted. The
 * title follows the language through its key, while the description carries numbers and so is
 * composed in Refresh.
 */
#include "ui/OfferPanel.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "progression/CoinShop.h"
#include "ui/Texts.h"

OfferPanel* OfferPanel::Create(engine::UILayout& layout, engine::Transform* parent, CoinShop* rules, const std::string& sku,
                               const std::string& titleKey, const std::string& descKey, const std::string& price,
                               const std::string& icon) {
  const int d = ScreenKit::kScreenDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Offer " + sku, parent, d);
  auto* ui = s.root->AddComponent<OfferPanel>();
  ui->Adopt(s);
  ui->rules = rules;
  ui->sku = sku;
  ui->titleKey = titleKey;
  ui->price = price;
  ScreenKit::Frame(layout, {0, 0}, {640, 460}, d + 1, s.body);
  ScreenKit::Text(layout, {"Title", "", {0, 170}, 46, Palette::Gold, engine::Label::Alignment::Center, d + 2, true, true, 560},
                  titleKey, s.body);
  layout.Sprite({"Icon", icon, {0, 60}, {120, 120}, d + 2}, s.body);
  ui->descKey = descKey;
  ui->lbDesc = layout.Text({"Description", "", {0, -50}, 26, Palette::Cream, engine::Label::Alignment::Center, d + 2, true,
                            false, 560},
                           s.body);
  // Needs rules, sku, descKey and lbDesc set above, since the text is built from all four.
  ui->Refresh();
  engine::Button* buy = layout.MakeButton({"Buy", "bt_select", {-120, -160}, {220, 74}, price, 30, d + 2}, s.body);
  buy->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Buy(); });
  engine::Button* back = ScreenKit::TextButton(layout, {"Back", "bt", {120, -160}, {200, 74}, "", 30, d + 2}, "common.back",
                                               s.body);
  back->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Close(); });
  s.scope->firstFocus = buy;
  if (rules)
    ui->granted_ = rules->OnGranted.Subscribe([ui](const std::string& name) {
      // The event carries a name, so a grant of another item leaves this panel open.
      if (name == ui->sku) ui->Close();
    });
  return ui;
}

void OfferPanel::OnDestroy() {
  // The handler holds a bare pointer to this panel, so it has to go when the panel does. rules
  // must still be the object subscribed to in Create.
  if (rules) rules->OnGranted.Unsubscribe(granted_);
}

void OfferPanel::Buy() {
  if (rules) rules->Buy(sku);
}

// Two lines in every language: the break is made again on each change.
void OfferPanel::Refresh() {
  if (lbDesc) lbDesc->SetText(ScreenKit::TwoLines(Describe(descKey, rules ? rules->Bundle(sku) : nullptr), 34));
}

std::string OfferPanel::Describe(const std::string& descKey, const BundleData* bundle) {
  // Without a bundle the text comes back with its places unfilled. With 500 coins and 3 power-ups,
  // {0} becomes 500 and {1} becomes 3.
  if (!bundle) return Texts::Get(descKey);
  return Texts::Format(descKey, {std::to_string(bundle->coins), std::to_string(bundle->powerUps)});
}
