/*
 * Builds the item shop screen and keeps its grid, details and buttons in step with the stored
 * progress. Create makes the widgets once and wires their clicks; Show fills the grid for a tab,
 * and Select passes the chosen tile's record to the matching ShowItemData, which fills the
 * right-hand side. showType tells which of the showing pointers is current, since those of other
 * tabs keep their last item. Coin purchases and upgrades go to the rules and are followed by
 * ShowShowing, which reads the result back from storage. Events from the rules and the bundle shop
 * redraw the screen for changes made elsewhere.
 */
#include "ui/ShopItemUI.h"

#include <algorithm>
#include <cstdio>

#include "art/Palette.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/CoinShop.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "progression/Storage.h"
#include "ui/LocalizedLabel.h"
#include "ui/OfferPanel.h"
#include "ui/ShopItemPrefab.h"
#include "ui/Texts.h"

using engine::Color;
using engine::Label;
using engine::Vector2;

namespace {

// The list on the left, four tiles a row; the details on the right.
constexpr Vector2 kFirstTile{-545, 110};
// Tiles are 118 wide, so a step of 124 leaves a gap of 6.
constexpr float kTileStep = 124;
constexpr int kColumns = 4;
constexpr float kDetailX = 330;
constexpr Vector2 kDetailSize{560, 590};
constexpr float kBuyRowY = -238;
constexpr float kSwapHoldOff = 0.4f;  // seconds, longer than the gap of a quick double tap
constexpr Vector2 kIconBox{300, 110};
const Color kEquipingGreen{171.0f / 255.0f, 1, 69.0f / 255.0f, 1};
const char* const kTabKeys[] = {"shop.outfits", "shop.weapons", "shop.powerups", "shop.bundles"};
// The tab row, left to right: weapons, outfits, power-ups, bundles (ShopItemType values).
const int kTabOrder[] = {1, 0, 2, 3};
constexpr float kTabRowLeft = -616, kTabRowRight = -24, kTabGap = 8;
constexpr size_t kTabLeastLetters = 7;  // a short name's tab is as wide as a 7-letter one's

std::string Money(float price) {
  char text[32];
  // %g drops trailing zeros: 1.99 gives "$1.99", 2.5 gives "$2.5" and 5 gives "$5".
  std::snprintf(text, sizeof text, "$%g", static_cast<double>(price));
  return text;
}

// A stat bar: the track, the value at the level on display, and the base value.
void StatRow(engine::UILayout& layout, engine::Transform* parent, float y, const char* key, int depth,
             engine::UISprite** base, engine::UISprite** upgraded) {
  ScreenKit::Text(layout, {"Stat", "", {kDetailX - 250, y}, 22, Palette::Cream, Label::Alignment::Left, depth, true, false, 150},
                  key, parent);
  Vector2 at{kDetailX + 90, y};
  Vector2 size{300, 20};
  layout.Sprite({"Track", "bar_bg", at, size, depth, Color::White(), 6}, parent);
  *upgraded = layout.Sprite({"Upgraded", "bar_fill", at, size, depth + 1, Palette::Gold}, parent);
  *base = layout.Sprite({"Base", "bar_fill", at, size, depth + 2, Color::White()}, parent);
  // The bars show their value through fillAmount, which takes effect on the Filled type.
  for (engine::UISprite* s : {*upgraded, *base}) s->type = engine::UISprite::Type::Filled;
}

// Stats can pass the end of the scale: 130 damage over 100 gives 1.3 and is drawn as a full bar.
void SetFill(engine::UISprite* s, float v) { s->fillAmount = std::clamp(v, 0.0f, 1.0f); }

// Of two overlaid bars, the shorter is drawn over the longer, so both stay visible.
void Order(engine::UISprite* base, engine::UISprite* upgraded, int depth) {
  // With base 0.4 and upgraded 0.6 the base goes on top; if an upgrade lowers the value, the
  // upgraded bar does. Equal bars show the base. The depth passed must be the one given to
  // StatRow, or a bar could end up level with its track.
  bool baseOnTop = base->fillAmount <= upgraded->fillAmount;
  base->depth = baseOnTop ? depth + 2 : depth + 1;
  upgraded->depth = baseOnTop ? depth + 1 : depth + 2;
}

// Finds the storage's own weapon object by id. The pointer is borrowed, and null when there is no
// storage or no entry with that id.
Weapon* CatalogueWeapon(int id) {
  Storage* storage = Storage::instance();
  if (!storage) return nullptr;
  for (const auto& w : storage->weapons) {
    if (w && w->id == id) return w.get();
  }
  return nullptr;
}

constexpr int kDepth = ScreenKit::kScreenDepth;

}  // namespace

ShopItemUI* ShopItemUI::Create(engine::UILayout& layout, engine::Transform* parent, ItemShop* rules, CoinShop* bundles) {
  const int d = kDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Item shop", parent, d);
  auto* ui = s.root->AddComponent<ShopItemUI>();
  // The screen's parts are handed over before anything else uses ui as a menu screen.
  ui->Adopt(s);
  ui->rules = rules;
  ui->bundles = bundles;
  engine::Transform* body = s.body;
  ScreenKit::Frame(layout, {-320, -20}, {620, 590}, d + 1, body);
  ScreenKit::Frame(layout, {kDetailX, -20}, kDetailSize, d + 1, body);
  engine::Button* back = ScreenKit::TextButton(layout, {"Back", "bt_select", {-540, 306}, {170, 60}, "", 26, d + 2},
                                               "common.back", body);
  back->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->HideShop(); });
  ScreenKit::Text(layout, {"Title", "", {-330, 306}, 44, Palette::Gold, Label::Alignment::Center, d + 2, true, true, 220},
                  "shop.title", body);
  engine::Button* free = ScreenKit::TextButton(layout, {"Free coins", "bt", {150, 306}, {230, 60}, "", 24, d + 2},
                                               "shop.free", body);
  layout.Sprite({"Video", "icon_video", {-88, 0}, {40, 40}, d + 4}, free->transform);
  // The caption moves right and is narrowed to leave the video icon its place on the left of the
  // button.
  if (Label* l = ScreenKit::ButtonLabel(free)) {
    l->transform->SetLocalPosition({20, 0, 0});
    l->maxWidth = 160;
    // The coin amount is an argument of the localized text, so Apply must follow to put it into
    // the caption. It is read once, when the screen is built.
    if (auto* text = l->gameObject->GetComponent<LocalizedLabel>(); text && rules) {
      text->args = {std::to_string(rules->freeCoins)};
      text->Apply();
    }
  }
  free->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->WatchVideoGet250Coins(); });

  // t runs through the ShopItemType values, so tabButtons can be indexed by type. The order on
  // screen comes from kTabOrder instead, and the x of 0 given here is replaced by LayoutTabs.
  for (int t = 0; t < 4; ++t) {
    engine::Button* tab =
        ScreenKit::TextButton(layout, {kTabKeys[t], "bt", {0, 224}, {142, 58}, "", 22, d + 2}, kTabKeys[t], body);
    ui->tabButtons[static_cast<size_t>(t)] = tab->gameObject->GetComponent<engine::UISprite>();
    auto type = static_cast<ShopItemType>(t);
    tab->onClick.Subscribe([ui, type](const engine::TouchEvent&) { ui->Show(type); });
  }
  // Needs all four tab faces in place, as it shares the row's width among them.
  ui->LayoutTabs();
  // Tiles get a node of their own, so ClearGrid can destroy its children without touching the rest
  // of the screen.
  ui->grid = &layout.Node("Grid", {0, 0}, body)->transform;

  ui->lbName = layout.Text({"Name", "", {kDetailX, 236}, 36, Palette::Gold, Label::Alignment::Center, d + 2, true, true, 500}, body);
  ui->lbLevel = layout.Text({"Level", "", {kDetailX, 196}, 24, Palette::Cream, Label::Alignment::Center, d + 2, true, false, 500},
                            body);
  ui->itemIcon = layout.Sprite({"Icon", "white", {kDetailX, 112}, kIconBox, d + 2}, body);

  // The details of each item type hang under one node, which lets ShowOnly switch them as a whole.
  ui->groupWeapon = layout.Node("Weapon", {0, 0}, body);
  engine::Transform* gw = &ui->groupWeapon->transform;
  StatRow(layout, gw, 30, "shop.damage", d + 2, &ui->sprDamage, &ui->sprDamageUpgr);
  StatRow(layout, gw, -16, "shop.rate", d + 2, &ui->sprROF, &ui->sprROFUpg);
  StatRow(layout, gw, -62, "shop.recoil", d + 2, &ui->sprRecoil, &ui->sprRecoilUpg);
  ScreenKit::Text(layout, {"Ammo", "", {kDetailX - 250, -112}, 22, Palette::Cream, Label::Alignment::Left, d + 2, true, false, 150},
                  "shop.ammo", gw);
  ui->lbAmmoCount = layout.Text({"Ammo count", "", {kDetailX - 60, -112}, 26, Color::White(), Label::Alignment::Left, d + 2,
                                 true, false, 300},
                                gw);

  ui->groupPowerUp = layout.Node("Power-up", {0, 0}, body);
  engine::Transform* gp = &ui->groupPowerUp->transform;
  ui->lbDesc = layout.Text({"Description", "", {kDetailX, 10}, 24, Palette::Cream, Label::Alignment::Center, d + 2, false,
                            false, 500},
                           gp);
  ui->lbAmount = layout.Text({"Amount", "", {kDetailX - 60, -90}, 40, Palette::Gold, Label::Alignment::Center, d + 2, true, true,
                              140},
                             gp);
  ScreenKit::Text(layout, {"Stock", "", {kDetailX + 20, -90}, 24, Palette::Cream, Label::Alignment::Left, d + 2, true, false, 220},
                  "shop.stock", gp);

  ui->groupOutfit = layout.Node("Outfit", {0, 0}, body);
  engine::Transform* go = &ui->groupOutfit->transform;
  // Outfits have no levels to compare, so the second bar that StatRow makes is hidden and its
  // pointer dropped.
  engine::UISprite* unused = nullptr;
  StatRow(layout, go, 10, "shop.health", d + 2, &ui->sprHealth, &unused);
  unused->gameObject->SetActive(false);
  StatRow(layout, go, -50, "shop.speed", d + 2, &ui->sprSpeed, &unused);
  unused->gameObject->SetActive(false);

  ui->groupBundle = layout.Node("Bundles", {0, 0}, body);
  engine::Transform* gb = &ui->groupBundle->transform;
  const char* bundleSkus[] = {CoinShop::kStarterPack, CoinShop::kSpecialOffer};
  for (int i = 0; i < 2; ++i) {
    // The two bundles stand at y 150 and -40, with their buttons 70 below, at 80 and -110.
    float y = 150 - 190 * static_cast<float>(i);
    ui->lbBundle[static_cast<size_t>(i)] = layout.Text(
        {"Bundle", "", {kDetailX, y}, 24, Palette::Cream, Label::Alignment::Center, d + 2, true, false, 500}, gb);
    // Without a bundle shop or a matching bundle the button gets an empty price.
    const BundleData* bundle = bundles ? bundles->Bundle(bundleSkus[i]) : nullptr;
    std::string price = bundle ? bundle->shownPrice : "";
    engine::Button* buy = layout.MakeButton({bundleSkus[i], "bt_select", {kDetailX, y - 70}, {220, 64}, price, 28, d + 2}, gb);
    ui->btnBundle[static_cast<size_t>(i)] = buy->gameObject;
    // Shares the buy button's position; ShowBundles shows one of the two at a time.
    ui->markBought[static_cast<size_t>(i)] =
        ScreenKit::Text(layout, {"Bought", "", {kDetailX, y - 70}, 28, kEquipingGreen, Label::Alignment::Center, d + 2, true, true, 220},
                        "shop.bought", gb)
            ->gameObject;
    buy->onClick.Subscribe([ui, i](const engine::TouchEvent&) { ui->BuyBundle(i); });
  }

  // The buy and owned groups lie over the same row, so one at most may be active;
  // CheckShowItemUnlocked switches between them.
  ui->groupNotUnlocked = layout.Node("Buy", {0, 0}, body);
  engine::Transform* gn = &ui->groupNotUnlocked->transform;
  engine::Button* coin = layout.MakeButton({"Buy coins", "bt_select", {kDetailX, kBuyRowY}, {230, 70}, "", 28, d + 2}, gn);
  ui->buttonCoin = coin->gameObject;
  layout.Sprite({"Coin", "coin", {-78, 0}, {40, 40}, d + 3}, coin->transform);
  ui->lbCoin = layout.Text({"Price", "", {18, 0}, 28, Color::White(), Label::Alignment::Center, d + 3, true, false, 150},
                           coin->transform);
  coin->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->BuyWithCoin(); });
  engine::Button* money = layout.MakeButton({"Buy money", "bt_select", {kDetailX, kBuyRowY}, {230, 70}, " ", 28, d + 2}, gn);
  ui->buttonInapp = money->gameObject;
  // ShowPrices writes the price into the button's own label through this pointer.
  ui->lbInapp = ScreenKit::ButtonLabel(money);
  money->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->BuyWithInapp(); });

  ui->groupUnlocked = layout.Node("Owned", {0, 0}, body);
  engine::Transform* gu = &ui->groupUnlocked->transform;
  ui->btnUpgrade = layout.Node("Upgrade", {kDetailX - 95, kBuyRowY}, gu);
  // The coin button must be created before the ad button: ShowItemData finds them as children 0
  // and 1 of btnUpgrade.
  engine::Button* upCoin = ScreenKit::TextButton(layout, {"Coins", "bt_select", {0, 0}, {320, 70}, "", 26, d + 2},
                                                 "shop.upgrade", &ui->btnUpgrade->transform);
  if (Label* l = ScreenKit::ButtonLabel(upCoin)) {
    l->transform->SetLocalPosition({-62, 0, 0});
    l->maxWidth = 170;
  }
  layout.Sprite({"Coin", "coin", {50, 0}, {36, 36}, d + 3}, upCoin->transform);
  // Dark on the gold face: gold on gold cannot be read.
  ui->lbUpgradePrice = layout.Text({"Price", "", {72, 0}, 26, Palette::Ink, Label::Alignment::Left, d + 3, true, false, 80},
                                   upCoin->transform);
  engine::Button* upAd = ScreenKit::TextButton(layout, {"Ad", "bt_select", {0, 0}, {320, 70}, "", 26, d + 2}, "shop.upgrade",
                                               &ui->btnUpgrade->transform);
  layout.Sprite({"Video", "icon_video", {-110, 0}, {42, 42}, d + 3}, upAd->transform);
  // Both buttons make the same call. The level decides which one is visible, and the rules handle
  // the upgrade itself.
  for (engine::Button* b : {upCoin, upAd}) b->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->UpgradeWeapon(); });
  // Upgrade spans -255 to 65 around kDetailX and this button 80 to 260, so they fit side by side
  // within the 560 wide panel.
  engine::Button* take = layout.MakeButton({"Take", "bt", {kDetailX + 170, kBuyRowY}, {180, 70}, " ", 26, d + 2}, gu);
  ui->btnTake = take->gameObject;
  ui->lbTake = ScreenKit::ButtonLabel(take);
  ui->lbTake->maxWidth = 150;
  ui->lbTake->shadow = true;
  take->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TakeWeapon(); });
  // Centred, so it overlaps Upgrade and Take; the weapon and outfit details switch these off and
  // on against each other.
  engine::Button* use = layout.MakeButton({"Equip", "bt", {kDetailX, kBuyRowY}, {260, 70}, " ", 28, d + 2}, gu);
  ui->btnUse = use->gameObject;
  ui->lbEquip = ScreenKit::ButtonLabel(use);
  ui->lbEquip->shadow = true;
  use->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->EquipOutfit(); });

  s.scope->firstFocus = back;
  if (rules) {
    // The handlers hold a plain pointer to the screen, so the tokens are kept for OnDestroy to
    // unsubscribe with.
    ui->weaponChanged_ = rules->OnWeaponChanged.Subscribe([ui](int id) {
      // The details are redrawn just for the weapon on display, but the tiles are all recoloured,
      // as the changed weapon may be any of them.
      if (ui->showType == ShopItemType::Weapon && ui->showingWeapon && ui->showingWeapon->id == id) ui->ShowItemData(*ui->showingWeapon);
      for (ShopItemPrefab* t : ui->currentListing) t->UpdateShowItem();
    });
  }
  // Safe to fire on another tab: ShowBundles returns at once unless the bundles are showing.
  if (bundles) ui->granted_ = bundles->OnGranted.Subscribe([ui](const std::string&) { ui->ShowBundles(); });
  return ui;
}

void ShopItemUI::OnDestroy() {
  // The rules and the bundle shop are used here, so each must still exist when the screen is
  // destroyed, or its pointer be null.
  if (rules) rules->OnWeaponChanged.Unsubscribe(weaponChanged_);
  if (bundles) bundles->OnGranted.Unsubscribe(granted_);
}

void ShopItemUI::ShowShop() {
  Open();
  // Returns early when the weapons are still listed from the last opening, which keeps the earlier
  // selection.
  Show(ShopItemType::Weapon);
}

void ShopItemUI::ClearGrid() {
  // Loops over a copy, so destroying children cannot disturb the list being walked. Switching a
  // tile off first hides it at once, whenever the destruction takes effect.
  for (engine::Transform* child : std::vector<engine::Transform*>(grid->Children())) {
    child->gameObject->SetActive(false);
    engine::Destroy(child->gameObject);
  }
  // Both hold pointers to the destroyed tiles. A stale showingItemPrefab would be used by the next
  // Select to clear the old frame.
  currentListing.clear();
  showingItemPrefab = nullptr;
}

void ShopItemUI::Show(ShopItemType type) {
  // A second tap on the open tab keeps its tiles and selection. The bundles tab has no tiles, so
  // it is drawn again each time, and the empty list also lets the first call through.
  if (type == showType && !currentListing.empty()) return;
  showType = type;
  for (size_t t = 0; t < tabButtons.size(); ++t)
    tabButtons[t]->spriteName = static_cast<int>(t) == static_cast<int>(type) ? "bt_select" : "bt";
  ClearGrid();
  engine::UILayout layout(*gameObject->GetScene());
  // Fills row by row: tile 5 is column 1 of row 1, at x -545 + 124 = -421 and y 110 - 124 = -14.
  auto place = [&](size_t i) {
    return Vector2{kFirstTile.x + kTileStep * static_cast<float>(i % kColumns),
                   kFirstTile.y - kTileStep * static_cast<float>(i / kColumns)};
  };
  size_t n = 0;
  // Generic over the record, whose type picks the SetItem overload.
  auto add = [&](auto& record) {
    ShopItemPrefab* tile = ShopItemPrefab::Create(layout, grid, place(n++), kDepth + 2);
    tile->SetItem(this, record);
    currentListing.push_back(tile);
  };
  // The loops take references because a tile keeps its record's address; a copy would be gone
  // after the loop. The rules' lists must therefore not move their records while tiles show them.
  if (rules && type == ShopItemType::Weapon) for (const WeaponRecord& w : rules->weapons) add(w);
  if (rules && type == ShopItemType::Outfit) for (const OutfitData& o : rules->outfits) add(o);
  if (rules && type == ShopItemType::PowerUp) for (const PowerUp& p : rules->powerUps) add(p);
  // Bundles are bought from the details side, so there is no tile to select.
  if (type == ShopItemType::SpecialBundle) {
    ShowBundles();
    return;
  }
  if (currentListing.empty()) return;
  // Index 1 is used only with at least two tiles, so the pick stays in range.
  size_t pick = type == ShopItemType::Outfit && PersistenData::UsingOutfit() != 0 && currentListing.size() > 1 ? 1 : 0;
  Select(currentListing[pick]);
}

void ShopItemUI::Select(ShopItemPrefab* tile) {
  if (!tile) return;
  // The tile's type says which of its record pointers SetItem has set; the others may be null, so
  // the two must agree before the dereference.
  switch (tile->showType) {
    case ShopItemType::Weapon: ShowItemData(*tile->weaponData); break;
    case ShopItemType::PowerUp: ShowItemData(*tile->powerUpData); break;
    case ShopItemType::Outfit: ShowItemData(*tile->outfitData); break;
    default: break;
  }
  // The old frame is cleared before the new one is set, so picking the same tile again leaves it
  // selected.
  if (showingItemPrefab) showingItemPrefab->SetSelected(false);
  showingItemPrefab = tile;
  tile->SetSelected(true);
}

void ShopItemUI::LayoutTabs() {
  auto letters = [](const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // UTF-8: count code points
    // The floor of 7 keeps short names' tabs easy to hit, and makes the total at least 28, so the
    // division below never meets zero.
    return std::max(n, kTabLeastLetters);
  };
  size_t total = 0;
  for (int t : kTabOrder) total += letters(Texts::Get(kTabKeys[t]));
  // -24 + 616 - 3 * 8 = 568 to share. Names counted as 7, 7, 8 and 13 letters total 35 and get
  // widths of about 114, 114, 130 and 211.
  const float room = kTabRowRight - kTabRowLeft - kTabGap * static_cast<float>(std::size(kTabOrder) - 1);
  float left = kTabRowLeft;
  for (int t : kTabOrder) {
    engine::UISprite* face = tabButtons[static_cast<size_t>(t)];
    if (!face) continue;
    float width = room * static_cast<float>(letters(Texts::Get(kTabKeys[t]))) / static_cast<float>(total);
    face->size.x = width;
    // The button has a size of its own beside its face's, and both must follow the new width.
    if (auto* b = face->gameObject->GetComponent<engine::Button>()) b->size.x = width;
    if (Label* l = ScreenKit::ButtonLabel(face->gameObject->GetComponent<engine::Button>())) l->maxWidth = width * 0.88f;
    engine::Vector3 at = face->transform->LocalPosition();
    // Positions are centres, so half the width is added to the left edge; the first tab of 113.6
    // lands at -616 + 56.8 = -559.2.
    face->transform->SetLocalPosition({left + width * 0.5f, at.y, at.z});
    left += width + kTabGap;
  }
}

void ShopItemUI::ShowOnly(engine::GameObject* group) {
  // The buy and owned groups are not among these; the callers set them afterwards.
  for (engine::GameObject* g : {groupWeapon, groupPowerUp, groupOutfit, groupBundle}) g->SetActive(g == group);
  lbLevel->gameObject->SetActive(group == groupWeapon);
  itemIcon->gameObject->SetActive(group != groupBundle);
}

void ShopItemUI::ShowItemData(const WeaponRecord& weapon) {
  // Set along with the showing pointer, since the button handlers and ShowShowing use the two
  // together.
  showType = ShopItemType::Weapon;
  ShowOnly(groupWeapon);
  int level = PersistenData::GetWeaponLevel(weapon.id);
  showingWeapon = &weapon;
  lbName->SetText(Texts::Content(Texts::WeaponKey(weapon.id), weapon.itemName));
  itemIcon->spriteName = weapon.sprName;
  ScreenKit::FitSprite(itemIcon, kIconBox, 1.0f);
  if (Weapon* w = CatalogueWeapon(weapon.id)) {
    // An unowned weapon, at a level below 0, is shown with its level 0 stats. The level is set on
    // the storage's shared object, not on a copy.
    w->SetLevel(std::max(level, 0));
    SetFill(sprDamage, w->WeaponBaseDamage() / 100.0f);
    SetFill(sprDamageUpgr, w->WeaponDamage() / 100.0f);
    // A shorter cooldown is better, so the bar is turned round: 0.3 fills 0.7 of it.
    SetFill(sprROF, 1.0f - w->WeaponBaseShootCooldown());
    SetFill(sprROFUpg, 1.0f - w->WeaponShootCooldown());
    SetFill(sprRecoil, w->WeaponBaseRecoilForce() / 500.0f);
    SetFill(sprRecoilUpg, w->WeaponRecoilForce() / 500.0f);
    // Depths depend on the fills, so this follows all of them.
    Order(sprDamage, sprDamageUpgr, kDepth + 2);
    Order(sprROF, sprROFUpg, kDepth + 2);
    Order(sprRecoil, sprRecoilUpg, kDepth + 2);
  }
  std::string ammo = std::string("[FFFFFFFF]").append(std::to_string(weapon.baseAmmo)) + "[-]";
  // With 30 base rounds, 5 per upgrade and level 2 the line reads "30 +10". At level 0 the bonus
  // would be 0 and is left out.
  if (level >= 1) ammo += std::string(" [FFEA00FF]+").append(std::to_string(weapon.upgradeAmmo * level)) + "[-]";
  lbAmmoCount->SetText(ammo);
  // Needs rules to be set; the grid makes weapon tiles only when it is.
  lbUpgradePrice->SetText(std::to_string(rules->PriceUpgrade(weapon, std::max(level, 0))));
  ShowPrices(weapon.priceCoin, weapon.priceInapp);
  btnUse->SetActive(false);
  btnTake->SetActive(true);
  CheckTaken();
  // True for an unowned weapon as well, but there the parent group is off and hides the button.
  btnUpgrade->SetActive(level < PersistenData::kMaxItemLevel);
  bool adRoute = ItemShop::IsAdUpgradeLevel(level);
  btnUpgrade->transform.GetChild(0)->gameObject->SetActive(!adRoute);
  btnUpgrade->transform.GetChild(1)->gameObject->SetActive(adRoute);
  // Levels are stored from 0 and shown from 1, so a weapon just bought reads as level 1.
  lbLevel->SetText(level >= 0 ? Texts::Format("shop.level", {std::to_string(level + 1)}) : Texts::Get("shop.notUnlocked"));
  CheckShowItemUnlocked(level >= 0);
}

void ShopItemUI::ShowItemData(const PowerUp& powerUp) {
  showType = ShopItemType::PowerUp;
  ShowOnly(groupPowerUp);
  showingPowerUp = &powerUp;
  lbName->SetText(Texts::Content(Texts::PowerUpKey(static_cast<int>(powerUp.type)), powerUp.itemName));
  itemIcon->spriteName = powerUp.sprName;
  ScreenKit::FitSprite(itemIcon, kIconBox, 1.0f);
  // The text key ends in the type's number, so type 2 looks up "powerup.desc.2".
  lbDesc->SetText(ScreenKit::TwoLines(Texts::Get(std::string("powerup.desc.").append(std::to_string(static_cast<int>(powerUp.type)))), 30));
  // Reads the amount through showingPowerUp, which must be set by now.
  ShowNumberPowerUp();
  // A money price of 0 keeps that button hidden.
  ShowPrices(powerUp.price, 0);
}

void ShopItemUI::ShowItemData(const OutfitData& outfit) {
  showType = ShopItemType::Outfit;
  ShowOnly(groupOutfit);
  showingOutfit = &outfit;
  lbName->SetText(Texts::Content(Texts::OutfitKey(outfit.id), outfit.name));
  itemIcon->spriteName = outfit.spriteName;
  // The outfits' pictures are drawn small for the tiles; the details show them larger.
  ScreenKit::FitSprite(itemIcon, kIconBox, 1.6f);
  // A modifier of 0 still fills a quarter of the bar. An hpModifier of 50 gives 0.2 + 0.25 = 0.45,
  // and 187.5 would fill it.
  SetFill(sprHealth, static_cast<float>(outfit.hpModifier) / 250.0f + 0.25f);
  SetFill(sprSpeed, static_cast<float>(outfit.speedModifier) / 25.0f + 0.25f);
  ShowPrices(outfit.price, 0);
  btnUse->SetActive(true);
  btnTake->SetActive(false);
  btnUpgrade->SetActive(false);
  CheckShowItemUnlocked(PersistenData::GetOutfitLevel(outfit.id) >= 0);
  CheckOutfit();
}

void ShopItemUI::ShowBundles() {
  // Also called from the grant event, which can arrive on any tab and must not replace the details
  // of another item.
  if (showType != ShopItemType::SpecialBundle) return;
  ShowOnly(groupBundle);
  // Each bundle has its own button, so both shared button rows go.
  groupNotUnlocked->SetActive(false);
  groupUnlocked->SetActive(false);
  lbName->SetText(Texts::Get("shop.bundles"));
  const char* keys[] = {"offer.starter.desc", "offer.special.desc"};
  // Index 0 is the starter pack and 1 the special offer in these arrays, the labels, the buttons
  // and the marks; their order must match.
  bool bought[] = {CoinShop::StarterPackBought(), CoinShop::SpecialOfferBought()};
  for (size_t i = 0; i < 2; ++i) {
    const BundleData* bundle = bundles ? bundles->Bundle(i == 0 ? CoinShop::kStarterPack : CoinShop::kSpecialOffer) : nullptr;
    lbBundle[i]->SetText(ScreenKit::TwoLines(OfferPanel::Describe(keys[i], bundle), 32));
    btnBundle[i]->SetActive(!bought[i]);
    markBought[i]->SetActive(bought[i]);
  }
}

void ShopItemUI::ShowPrices(int coin, float inapp) {
  // A price of 0 or less means the item is not sold that way.
  buttonCoin->SetActive(coin > 0);
  buttonInapp->SetActive(inapp > 0);
  lbCoin->SetText(std::to_string(coin));
  lbInapp->SetText(Money(inapp));
  // Side by side when both show, centred when one does.
  bool both = coin > 0 && inapp > 0;
  // With both shown, the centres are 250 apart and the buttons 230 wide, which leaves a gap of 20.
  buttonCoin->transform.SetLocalPosition({both ? kDetailX - 125 : kDetailX, kBuyRowY, 0});
  buttonInapp->transform.SetLocalPosition({both ? kDetailX + 125 : kDetailX, kBuyRowY, 0});
}

void ShopItemUI::CheckShowItemUnlocked(bool unlocked) {
  // The tiles are recoloured here too, so an item just bought lights up in the grid together with
  // its details.
  for (ShopItemPrefab* t : currentListing) t->UpdateShowItem();
  groupNotUnlocked->SetActive(!unlocked);
  groupUnlocked->SetActive(unlocked);
}

void ShopItemUI::ShowNumberPowerUp() {
  // Power-ups are counted rather than unlocked, so the buy row stays however many are held.
  groupNotUnlocked->SetActive(true);
  groupUnlocked->SetActive(false);
  lbAmount->SetText(std::string("x").append(std::to_string(showingPowerUp ? std::max(showingPowerUp->Amount(), 0) : 0)));
}

void ShopItemUI::CheckOutfit() {
  bool wearing = showingOutfit && PersistenData::UsingOutfit() == showingOutfit->id;
  lbEquip->SetText(Texts::Get(wearing ? "shop.equiping" : "shop.equip"));
  lbEquip->color = wearing ? kEquipingGreen : Color::White();
}

void ShopItemUI::CheckTaken() {
  bool taken = showingWeapon && PersistenData::UsingWeapon() == showingWeapon->id;
  lbTake->SetText(Texts::Get(taken ? "shop.taken" : "shop.take"));
  lbTake->color = taken ? kEquipingGreen : Color::White();
}

void ShopItemUI::TakeWeapon() {
  if (showType != ShopItemType::Weapon || !showingWeapon) return;
  // Works as a switch: taking the weapon already in use stores -1, for none.
  PersistenData::UseWeapon(PersistenData::UsingWeapon() == showingWeapon->id ? -1 : showingWeapon->id);
  CheckTaken();
}

void ShopItemUI::ShowShowing() {
  // The pointer stays null until an item of that type has been shown, and then nothing is redrawn.
  switch (showType) {
    case ShopItemType::Weapon: if (showingWeapon) ShowItemData(*showingWeapon); break;
    case ShopItemType::PowerUp: if (showingPowerUp) ShowItemData(*showingPowerUp); break;
    case ShopItemType::Outfit: if (showingOutfit) ShowItemData(*showingOutfit); break;
    case ShopItemType::SpecialBundle: ShowBundles(); break;
  }
}

void ShopItemUI::BuyWithCoin() {
  if (!rules) return;
  // -1 stands for nothing to buy. A power-up's id is its type number, for which 0 is valid, so the
  // check below is for less than 0.
  int id = -1;
  if (showType == ShopItemType::Weapon && showingWeapon) id = showingWeapon->id;
  if (showType == ShopItemType::Outfit && showingOutfit) id = showingOutfit->id;
  if (showType == ShopItemType::PowerUp && showingPowerUp) id = static_cast<int>(showingPowerUp->type);
  if (id < 0) return;
  // Must be read before the purchase: the weapon event and ShowShowing both can switch the group
  // on.
  bool wasOwned = groupUnlocked->ActiveSelf();
  rules->BuyWithCoin(showType, id);
  // Drawn again whether or not the purchase went through, as the details read ownership from
  // storage.
  ShowShowing();
  // The bought item's upgrade or Equip button comes up where Buy was: a quick second tap on Buy
  // must not upgrade the weapon or take the outfit off again.
  if (!wasOwned && groupUnlocked->ActiveSelf()) {
    for (engine::Button* b : groupUnlocked->GetComponentsInChildren<engine::Button>()) b->HoldOff(kSwapHoldOff);
  }
}

void ShopItemUI::BuyWithInapp() {
  // Nothing is redrawn here; the details follow when OnWeaponChanged reports this weapon's id.
  if (rules && showType == ShopItemType::Weapon && showingWeapon) rules->BuyWithInapp(showingWeapon->id);
}

void ShopItemUI::UpgradeWeapon() {
  if (!rules || showType != ShopItemType::Weapon || !showingWeapon) return;
  rules->UpgradeWeapon(showingWeapon->id);
  // Brings up the new level, bars and price, and the coin or ad button that the next level calls
  // for.
  ShowShowing();
}

void ShopItemUI::WatchVideoGet250Coins() {
  if (rules) rules->WatchVideoGet250Coins();
}

void ShopItemUI::EquipOutfit() {
  if (!rules || showType != ShopItemType::Outfit || !showingOutfit) return;
  rules->EquipOutfit(showingOutfit->id);
  // Comes after the rules have acted, since the caption and colour are read from the outfit now
  // stored as worn.
  CheckOutfit();
  // The Equip button is visible only for an owned outfit, hence true; the call is needed to move
  // the gold name to the right tile.
  CheckShowItemUnlocked(true);
}

void ShopItemUI::BuyBundle(int which) {
  // The index is the one used by the bundle arrays; after a grant, OnGranted redraws them.
  if (bundles) bundles->Buy(which == 0 ? CoinShop::kStarterPack : CoinShop::kSpecialOffer);
}

// On every opening and every change of language: the tiles kept from an earlier opening are
// named again, so no name stays in the language it was made in.
void ShopItemUI::Refresh() {
  // Tab widths depend on the translated names, so they are shared out again.
  LayoutTabs();
  for (ShopItemPrefab* t : currentListing) {
    // A translated name may need a different number of lines, so this also moves and refits the
    // tile's icon.
    t->ShowItemName();
    t->UpdateShowItem();
  }
  // Writes the details again with fresh texts, prices and ownership; before a first selection it
  // leaves them alone.
  ShowShowing();
}
