/*
 * Lays out the backpack once, with a tile for each weapon that can appear, and afterwards switches
 * those tiles on and off. InitBackPack takes the owned ids, SetBackPackButtons matches the tiles
 * to them, and EquipWeapon takes one id out and hands it to drawWeapon. The `show` flag is the
 * state the rest follows: ClickBackPack flips it and plays the fade, and LateUpdate brings the
 * group, the focus scope and the hint into line with it.
 */
#include "ui/BackpackUI.h"

#include <algorithm>

#include "art/Palette.h"
#include "character/GameActions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "ui/BackPackItemPrefab.h"
#include "ui/LocalizedLabel.h"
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
  // The group is a child of the node that carries this component, so switching the group off
  // leaves the component's own object active and LateUpdate can switch the group on again.
  ui->backPackGroup = layout.Node("Group", {0, 0}, &corner->transform);
  engine::Button* open = layout.MakeButton({"Open", "bt_round", kButton, {80, 80}, "", 20, kDepth}, &ui->backPackGroup->transform);
  layout.Sprite({"Icon", "icon_backpack", {0, 0}, {54, 54}, kDepth + 1}, open->transform);
  open->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ClickBackPack(); });

  ui->panel = layout.Node("Panel", {0, 0}, &ui->backPackGroup->transform);
  // Centred behind two rows of six tiles: x is -610 + 96 * 2.5 = -370, midway between the first
  // and the sixth tile, and y is -150 - 48 = -198. The size comes to 600 by 262, which leaves room
  // for the hint under the second row.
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
  ui->guideText_ = ui->lbGuide->GetComponent<LocalizedLabel>();
  ui->scope = ui->panel->AddComponent<engine::FocusScope>();
  ui->scope->SetEnabled(false);
  ui->scope->onBack.Subscribe([ui] {
    if (ui->show) ui->ClickBackPack();
  });
  // The panel has to stay active while it fades out, so it is switched off when the tween ends.
  // The test of `show` keeps it on after a fade-in.
  ui->backpackTweener->onFinished.Subscribe([ui] {
    if (!ui->show) ui->panel->SetActive(false);
  });
  ui->panel->SetActive(false);
  // The owned list is still empty here, so this hides the tiles and the whole group until
  // InitBackPack supplies ids.
  ui->SetBackPackButtons();
  return ui;
}

void BackpackUI::Start() {
  backpackTweener->ResetToBeginning();
}

// With no layer set, the backpack counts as in play.
bool BackpackUI::InPlay() const { return !shownWith || shownWith->ActiveInHierarchy(); }

// The backpack's key works while the fight has the keys (not under the pause or another
// dialog), and closes the backpack while it leads them.
void BackpackUI::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input || !input->Actions().Pressed(GameActions::kBackpack)) return;
  // The group is off when there is nothing to draw or the fight's layer is hidden, and the key
  // then does nothing.
  if (!backPackGroup || !backPackGroup->ActiveInHierarchy()) return;
  engine::FocusScope* leading = engine::FocusScope::Leading();
  if (leading && leading != scope) return;
  ClickBackPack();
}

void BackpackUI::LateUpdate() {
  bool shown = InPlay() && !backPackWeapons.empty() && AnyTileShown();
  if (backPackGroup) backPackGroup->SetActive(shown);
  if (!shown && show) {
    // The fight's layer went (the level ended, the menu came back): the backpack closes with it.
    show = false;
    lbGuide->gameObject->SetActive(false);
    panel->SetActive(false);
  }
  if (scope) scope->SetEnabled(show);
  // The hint names what the player last pressed with.
  const engine::InputSystem* input = engine::InputSystem::Current();
  bool keys = input && input->LastPress() == engine::InputSystem::PressKind::Keys;
  const char* key = keys ? "backpack.guide.keys" : "backpack.guide";
  // The text is applied again when the key changes, not on each frame.
  if (show && guideText_ && guideText_->key != key) {
    guideText_->key = key;
    guideText_->Apply();
  }
}

// Looks at each tile's own switch, not its state in the hierarchy. The tiles sit under the panel,
// which is inactive while the backpack is closed, so a hierarchy test would hide the open button
// as well.
bool BackpackUI::AnyTileShown() const {
  for (BackPackItemPrefab* tile : listItems) {
    if (tile->gameObject->ActiveSelf()) return true;
  }
  return false;
}

// Replaces the owned list and closes the panel at once, without the fade; the focus scope follows
// in the next LateUpdate.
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
  // Laid out again after the loop, because the set of active tiles may just have changed.
  if (backpackGrid) backpackGrid->Reposition();
  if (backPackGroup) backPackGroup->SetActive(shown > 0 && InPlay());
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
  // Takes out one entry, so an id listed twice keeps its tile: drawing 3 from {3, 3, 5} leaves {3,
  // 5}.
  backPackWeapons.erase(it);
  SetBackPackButtons();
  // Called after the list and the tiles are updated, so the callback sees a backpack without this
  // weapon. ClickBackPack is a toggle, so `show` is tested afterwards to keep a closed backpack
  // from opening.
  if (drawWeapon) drawWeapon(id);
  if (show) ClickBackPack();
}
