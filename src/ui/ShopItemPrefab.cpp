/*
 * Builds one shop tile as a button with a frame, an icon and a name, and fills it from a weapon,
 * power-up or outfit record. SetItem stores the record's address and its type, lays out the name,
 * fits the icon into the space left over, then colours both from the saved progress. The later
 * calls, ShowItemName and UpdateShowItem, read that stored pointer again, so the record must
 * outlive the tile. A click is handed to the owning shop screen, which in turn calls SetSelected.
 */
#include "ui/ShopItemPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/PersistenData.h"
#include "ui/ScreenKit.h"
#include "ui/ShopItemUI.h"
#include "ui/Texts.h"

using engine::Color;
using engine::Vector2;

namespace {
constexpr Vector2 kTileSize{118, 118};
// The frame's picture drawn whole at the tile's size leaves a well of about 94 x 91 inside its
// rim (the rim is 16 of the picture's 160 pixels, 20 at the bottom); icon and name share it.
constexpr float kWellBottom = -44;
constexpr float kWellTop = 47;
constexpr float kWellWidth = 94;
constexpr float kInset = 3;  // kept free inside the well
// 94 - 2 * 3 = 88, the widest a name may be drawn.
constexpr float kNameWidth = kWellWidth - 2 * kInset;
constexpr float kOneLineFont = 16, kTwoLineFont = 15;
constexpr float kLineHeight = 1.18f;  // of the font size, as the labels set lines
constexpr float kIconWidth = 84;
const Color kLocked{0, 0, 0, 120.0f / 255.0f};
const Color kWornGold{1, 234.0f / 255.0f, 0, 1};
constexpr size_t kOneLine = 8;  // characters of a name on one line
}  // namespace

ShopItemPrefab* ShopItemPrefab::Create(engine::UILayout& layout, engine::Transform* parent, Vector2 at, int depth) {
  engine::Button* b = layout.MakeButton({"Item", "khung_nho", at, kTileSize, "", 20, depth, Color::White(), Color::White()},
                                        parent);
  // The component sits on the button's own object, so the tile's transform is the button's and the
  // icon and name move with it.
  auto* tile = b->gameObject->AddComponent<ShopItemPrefab>();
  tile->button = b;
  tile->sprNen = b->gameObject->GetComponent<engine::UISprite>();
  // Position and box are provisional: ShowName replaces both once the name's line count is known.
  tile->sprIcon = layout.Sprite({"Icon", "white", {0, 12}, tile->iconBox_, depth + 1}, b->transform);
  tile->lbName = layout.Text({"Name", "", {0, 0}, kOneLineFont, Color::White(), engine::Label::Alignment::Center, depth + 2, true,
                              true, kNameWidth},
                             b->transform);
  b->onClick.Subscribe([tile](const engine::TouchEvent&) { tile->ClickItem(); });
  return tile;
}

// A long name takes two lines rather than shrinking out of reading size; the name sits on the
// well's floor and the icon takes the room above it.
void ShopItemPrefab::ShowName(const std::string& name) {
  // One line takes 16 * 1.18 = 18.88, so the icon's box runs from -41 + 18.88 + 3 = -19.12 up to
  // 44, about 63 high. Two lines take 35.4, which leaves it 46.6.
  std::string text = ScreenKit::TwoLines(name, kOneLine);
  lbName->SetText(text);
  bool two = text.find('\n') != std::string::npos;
  lbName->fontSize = two ? kTwoLineFont : kOneLineFont;
  float block = lbName->fontSize * kLineHeight * (two ? 2.0f : 1.0f);
  float bottom = kWellBottom + kInset;
  lbName->transform->SetLocalPosition({0, bottom + block * 0.5f, 0});
  float iconBottom = bottom + block + kInset, iconTop = kWellTop - kInset;
  iconBox_ = {kIconWidth, iconTop - iconBottom};
  sprIcon->transform->SetLocalPosition({0, (iconBottom + iconTop) * 0.5f, 0});
  // A new tile has scale 0 here and is fitted by ShowIcon right after. When the name changes
  // later, the line count may too, so the icon is fitted again to the new box.
  if (iconScale_ > 0) ScreenKit::FitSprite(sprIcon, iconBox_, iconScale_);
}

std::string ShopItemPrefab::ItemName() const {
  switch (showType) {
    // A missing record gives an empty name instead of a null dereference.
    case ShopItemType::Weapon: return weaponData ? Texts::Content(Texts::WeaponKey(weaponData->id), weaponData->itemName) : "";
    case ShopItemType::PowerUp:
      return powerUpData ? Texts::Content(Texts::PowerUpKey(static_cast<int>(powerUpData->type)), powerUpData->itemName) : "";
    case ShopItemType::Outfit: return outfitData ? Texts::Content(Texts::OutfitKey(outfitData->id), outfitData->name) : "";
    default: return "";
  }
}

void ShopItemPrefab::ShowItemName() { ShowName(ItemName()); }

void ShopItemPrefab::ShowIcon(const std::string& sprite, float scale) {
  sprIcon->spriteName = sprite;
  iconScale_ = scale;
  ScreenKit::FitSprite(sprIcon, iconBox_, scale);
}

void ShopItemPrefab::SetItem(ShopItemUI* owner, const WeaponRecord& weapon) {
  shopItemUI = owner;
  showType = ShopItemType::Weapon;
  weaponData = &weapon;
  // The name goes first: it sets iconBox_, which ShowIcon then fits the picture to.
  ShowItemName();
  ShowIcon(weapon.sprName, 0.7f);
  UpdateShowItem();
  transform->SetLocalScale({1, 1, 1});
}

void ShopItemPrefab::SetItem(ShopItemUI* owner, const PowerUp& powerUp) {
  shopItemUI = owner;
  showType = ShopItemType::PowerUp;
  powerUpData = &powerUp;
  ShowItemName();
  ShowIcon(powerUp.sprName, 0.5f);
  UpdateShowItem();
  transform->SetLocalScale({1, 1, 1});
}

void ShopItemPrefab::SetItem(ShopItemUI* owner, const OutfitData& outfit) {
  shopItemUI = owner;
  showType = ShopItemType::Outfit;
  outfitData = &outfit;
  ShowItemName();
  ShowIcon(outfit.spriteName, 0.65f);
  UpdateShowItem();
  transform->SetLocalScale({1, 1, 1});
}

void ShopItemPrefab::UpdateShowItem() {
  switch (showType) {
    case ShopItemType::Weapon:
      lbName->color = Color::White();
      // A level below 0 means not owned; level 0 is already an owned weapon.
      sprIcon->color = weaponData && PersistenData::GetWeaponLevel(weaponData->id) >= 0 ? Color::White() : kLocked;
      break;
    case ShopItemType::Outfit:
      if (!outfitData) break;
      // Gold follows the outfit worn, while the icon's shade follows ownership, so the two are
      // decided apart.
      lbName->color = PersistenData::UsingOutfit() == outfitData->id ? kWornGold : Color::White();
      sprIcon->color = PersistenData::GetOutfitLevel(outfitData->id) >= 0 ? Color::White() : kLocked;
      break;
    // Power-ups have no owned state here and stay fully lit.
    default:
      lbName->color = Color::White();
      sprIcon->color = Color::White();
      break;
  }
}

void ShopItemPrefab::ClickItem() {
  if (shopItemUI) shopItemUI->Select(this);
}

// Selection changes the frame's picture and leaves the colours to UpdateShowItem.
void ShopItemPrefab::SetSelected(bool selected) { sprNen->spriteName = selected ? "khung_nho_chon" : "khung_nho"; }
