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
constexpr Vector2 kIconBox{96, 66};
const Color kLocked{0, 0, 0, 120.0f / 255.0f};
const Color kWornGold{1, 234.0f / 255.0f, 0, 1};
constexpr size_t kOneLine = 10;  // characters of a name on one line
}  // namespace

ShopItemPrefab* ShopItemPrefab::Create(engine::UILayout& layout, engine::Transform* parent, Vector2 at, int depth) {
  engine::Button* b = layout.MakeButton({"Item", "khung_nho", at, kTileSize, "", 20, depth, Color::White(), Color::White(), 20},
                                        parent);
  auto* tile = b->gameObject->AddComponent<ShopItemPrefab>();
  tile->button = b;
  tile->sprNen = b->gameObject->GetComponent<engine::UISprite>();
  tile->sprIcon = layout.Sprite({"Icon", "white", {0, 12}, kIconBox, depth + 1}, b->transform);
  tile->lbName = layout.Text({"Name", "", {0, -40}, 18, Color::White(), engine::Label::Alignment::Center, depth + 2, true, true,
                              kTileSize.x * 0.88f},
                             b->transform);
  b->onClick.Subscribe([tile](const engine::TouchEvent&) { tile->ClickItem(); });
  return tile;
}

// A long name takes two lines rather than shrinking out of reading size.
void ShopItemPrefab::ShowName(const std::string& name) {
  std::string text = ScreenKit::TwoLines(name, kOneLine);
  lbName->SetText(text);
  bool two = text.find('\n') != std::string::npos;
  lbName->fontSize = two ? 16.0f : 18.0f;
  lbName->transform->SetLocalPosition({0, two ? -33.0f : -40.0f, 0});
}

std::string ShopItemPrefab::ItemName() const {
  switch (showType) {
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
  ScreenKit::FitSprite(sprIcon, kIconBox, scale);
}

void ShopItemPrefab::SetItem(ShopItemUI* owner, const WeaponRecord& weapon) {
  shopItemUI = owner;
  showType = ShopItemType::Weapon;
  weaponData = &weapon;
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
      sprIcon->color = weaponData && PersistenData::GetWeaponLevel(weaponData->id) >= 0 ? Color::White() : kLocked;
      break;
    case ShopItemType::Outfit:
      if (!outfitData) break;
      lbName->color = PersistenData::UsingOutfit() == outfitData->id ? kWornGold : Color::White();
      sprIcon->color = PersistenData::GetOutfitLevel(outfitData->id) >= 0 ? Color::White() : kLocked;
      break;
    default:
      lbName->color = Color::White();
      sprIcon->color = Color::White();
      break;
  }
}

void ShopItemPrefab::ClickItem() {
  if (shopItemUI) shopItemUI->Select(this);
}

void ShopItemPrefab::SetSelected(bool selected) { sprNen->spriteName = selected ? "khung_nho_chon" : "khung_nho"; }
