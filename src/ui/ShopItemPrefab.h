#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "progression/OutfitData.h"
#include "progression/PowerUp.h"
#include "progression/ShopItemType.h"
#include "progression/WeaponRecord.h"

class ShopItemUI;
namespace engine {
class Button;
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// One tile of the item shop's list: the item's icon and name, dark while it is not owned, its
// name in gold when it is the outfit worn.
class ShopItemPrefab : public engine::Behaviour {
 public:
  static ShopItemPrefab* Create(engine::UILayout& layout, engine::Transform* parent, engine::Vector2 at, int depth);

  ShopItemUI* shopItemUI = nullptr;
  engine::UISprite* sprIcon = nullptr;
  engine::UISprite* sprNen = nullptr;  // the tile's frame
  engine::Label* lbName = nullptr;
  engine::Button* button = nullptr;
  ShopItemType showType = ShopItemType::Weapon;
  const WeaponRecord* weaponData = nullptr;
  const PowerUp* powerUpData = nullptr;
  const OutfitData* outfitData = nullptr;

  void SetItem(ShopItemUI* owner, const WeaponRecord& weapon);
  void SetItem(ShopItemUI* owner, const PowerUp& powerUp);
  void SetItem(ShopItemUI* owner, const OutfitData& outfit);
  void UpdateShowItem();
  // The item's name again, in the language now chosen.
  void ShowItemName();
  void ClickItem();
  void SetSelected(bool selected);

 private:
  void ShowIcon(const std::string& sprite, float scale);
  void ShowName(const std::string& name);
  std::string ItemName() const;
  engine::Vector2 iconBox_{84, 50};  // the room the name leaves the icon
  float iconScale_ = 0.0f;           // the icon's largest scale; 0 before it has one
};
