#include "services/DesktopStoreProvider.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "services/PurchaseService.h"

using engine::Color;

namespace {
// Above the share dialog at 180 and below an advertisement at 200.
constexpr int kDepth = 190;
}  // namespace

DesktopStoreProvider* DesktopStoreProvider::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* holder = layout.Node("Store", {0, 0}, uiRoot);
  auto* store = holder->AddComponent<DesktopStoreProvider>();
  store->dialog_ = layout.Node("Confirm", {0, 0}, &holder->transform);
  engine::Transform* d = &store->dialog_->transform;
  layout.MakeButton({"Shade", "white", {0, 0}, {1400, 800}, "", 10, kDepth, Palette::Shade}, d);
  layout.Sprite({"Back", "panel_dark", {0, 0}, {600, 320}, kDepth + 1, Color::White(), 24}, d);
  layout.Text({"Title", "Confirm purchase", {0, 100}, 40, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2, true}, d);
  store->question_ = layout.Text(
      {"Product", "", {0, 30}, 28, Color::White(), engine::Label::Alignment::Center, kDepth + 2, false, false, 540}, d);
  engine::Button* buy = layout.MakeButton({"Buy", "bt", {-130, -80}, {220, 84}, "Buy", 30, kDepth + 2}, d);
  buy->onClick.Subscribe([store](const engine::TouchEvent&) { store->Answer(true); });
  engine::Button* cancel = layout.MakeButton({"Cancel", "bt_select", {130, -80}, {220, 84}, "Cancel", 30, kDepth + 2}, d);
  cancel->onClick.Subscribe([store](const engine::TouchEvent&) { store->Answer(false); });
  store->dialog_->SetActive(false);
  PurchaseService::SetProvider(store);
  return store;
}

void DesktopStoreProvider::Purchase(const std::string& productName) {
  // One payment at a time, as on a phone: a second request while the dialog is open fails.
  if (!pending_.empty()) {
    PurchaseService::OnPurchaseFailed(productName);
    return;
  }
  pending_ = productName;
  std::string asked = question ? question(productName) : std::string();
  question_->SetText(asked.empty() ? "Buy \"" + productName + "\"?" : asked);
  dialog_->SetActive(true);
}

void DesktopStoreProvider::Answer(bool buy) {
  // Without an open payment there is nothing to report, so a repeated answer raises no second
  // event.
  if (pending_.empty()) return;
  // Emptied, and the dialog hidden, before the event is raised: a subscriber may start another
  // purchase from its handler, which would otherwise be refused or have its dialog hidden again.
  std::string product = std::exchange(pending_, {});
  dialog_->SetActive(false);
  if (buy) {
    PurchaseService::OnPurchaseCompleted(product);
  } else {
    PurchaseService::OnPurchaseFailed(product);
  }
}
