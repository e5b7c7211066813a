#include "ui/BackpackUI.h"

#include <algorithm>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "ui/BackPackItemPrefab.h"
#include "ui/ScreenKit.h"

using engine::Vector2;

namespace {
// From the top-right corner: the button in the row of the power-ups, the tiles opening below it.
constexpr Vector2 kButton{-410, -50};
constexpr Vector2 kFirstTile{-610, -150};
constexpr float kCell = 96;
constexpr int kPerRow = 6;
constexpr int kDepth = 6;
}  // namespace

BackpackUI* BackpackUI::Create(engine::UILayout& layout, engine::Transform* parent,
                               const std::vector<std::pair<int, std::string>>& weapons) {
  engine::GameObject* corner = layout.Node("Backpack", {0, 0}, parent);
  corner->AddComponent<engine::UIAnchor>()->anchor = {1, 1};
  auto* ui = corner->AddComponent<BackpackUI>();
  ui->backPackGroup = layout.Node("Group", {0, 0}, &corner->transform);
  engine::Button* open = layout.MakeButton({"Open", "bt_round", kButton, {80, 80}, "", 20, kDepth}, &ui->backPackGroup->transform);
  layout.Sprite({"Icon", "icon_backpack", {0, 0}, {54, 54}, kDepth + 1}, open->transform);
  open->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ClickBackPack(); });

  ui->panel = layout.Node("Panel", {0, 0}, &ui->backPackGroup->transform);
  engine::UISprite* back = layout.Sprite({"Back", "panel_dark", {kFirstTile.x + kCell * 2.5f, kFirstTile.y - kCell * 0.5f},
                                          {kCell * kPerRow + 24, kCell * 2 + 70}, kDepth, engine::Color::White(), 20},
                                         &ui->panel->transform);
  ui->backpackTweener = ui->panel->AddComponent<engine::TweenAlpha>();
  (void)back;
  ui->backpackTweener->from = 0;
  ui->backpackTweener->to = 1;
  ui->backpackTweener->duration = 0.2f;
  ui->backpackTweener->ignoreTimeScale = true;
  ui->lbGuide = ScreenKit::Text(layout, {"Guide", "", {kFirstTile.x + kCell * 2.5f, kFirstTile.y - kCell * 1.5f - 4}, 22,
                                         Palette::Cream, engine::Label::Alignment::Center, kDepth + 1, true, true, kCell * kPerRow},
                                "backpack.guide", &ui->panel->transform);
  engine::GameObject* gridNode = layout.Node("Tiles", kFirstTile, &ui->panel->transform);
  ui->backpackGrid = gridNode->AddComponent<engine::Grid>();
  ui->backpackGrid->cellWidth = kCell;
  ui->backpackGrid->cellHeight = kCell;
  ui->backpackGrid->maxPerLine = kPerRow;
  for (const auto& [id, sprite] : weapons)
    ui->listItems.push_back(BackPackItemPrefab::Create(layout, &gridNode->transform, id, sprite, ui, kDepth + 1));
  ui->backpackTweener->onFinished.Subscribe([ui] {
    if (!ui->show) ui->panel->SetActive(false);
  });
  ui->panel->SetActive(false);
  ui->SetBackPackButtons();
  return ui;
}

void BackpackUI::Start() {
  backpackTweener->ResetToBeginning();
}

void BackpackUI::LateUpdate() {
  bool inPlay = !shownWith || shownWith->ActiveInHierarchy();
  if (backPackGroup) backPackGroup->SetActive(inPlay && !backPackWeapons.empty() && AnyTileShown());
}

bool BackpackUI::AnyTileShown() const {
  for (BackPackItemPrefab* tile : listItems) {
    if (tile->gameObject->ActiveSelf()) return true;
  }
  return false;
}

void BackpackUI::InitBackPack(std::vector<int> ids) {
  backPackWeapons = std::move(ids);
  show = false;
  if (panel) panel->SetActive(false);
  SetBackPackButtons();
}

void BackpackUI::SetBackPackButtons() {
  int shown = 0;
  for (BackPackItemPrefab* tile : listItems) {
    bool in = std::find(backPackWeapons.begin(), backPackWeapons.end(), tile->id) != backPackWeapons.end();
    tile->gameObject->SetActive(in);
    shown += in;
  }
  if (backpackGrid) backpackGrid->Reposition();
  if (backPackGroup) backPackGroup->SetActive(shown > 0 && (!shownWith || shownWith->ActiveInHierarchy()));
}

void BackpackUI::ClickBackPack() {
  show = !show;
  if (show) {
    panel->SetActive(true);
    backpackTweener->PlayForward();
  } else {
    backpackTweener->PlayReverse();
  }
  lbGuide->gameObject->SetActive(show);
}

void BackpackUI::EquipWeapon(int id) {
  if (canDraw && !canDraw()) return;
  auto it = std::find(backPackWeapons.begin(), backPackWeapons.end(), id);
  if (it == backPackWeapons.end()) return;
  backPackWeapons.erase(it);
  SetBackPackButtons();
  if (drawWeapon) drawWeapon(id);
  if (show) ClickBackPack();
}
