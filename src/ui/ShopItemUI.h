#pragma once

#include <array>
#include <vector>

#include "progression/ShopItemType.h"
#include "ui/MenuScreen.h"

class CoinShop;
class ItemShop;
class ShopItemPrefab;
struct OutfitData;
struct PowerUp;
struct WeaponRecord;
namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// The item shop: tabs of weapons, outfits, power-ups and bundles, a grid of tiles and the details
// of the item picked, with its buy, upgrade and equip buttons, and coins for watching an ad.
// Every action goes through the shop's rules; the screen only shows what the store holds after.
class ShopItemUI : public MenuScreen {
 public:
  static ShopItemUI* Create(engine::UILayout& layout, engine::Transform* parent, ItemShop* rules, CoinShop* bundles);

  ItemShop* rules = nullptr;
  CoinShop* bundles = nullptr;
  engine::Transform* grid = nullptr;
  std::array<engine::UISprite*, 4> tabButtons{};  // by ShopItemType
  engine::Label* lbName = nullptr;
  engine::Label* lbCoin = nullptr;
  engine::Label* lbInapp = nullptr;
  engine::GameObject* buttonCoin = nullptr;
  engine::GameObject* buttonInapp = nullptr;
  engine::GameObject* groupWeapon = nullptr;
  engine::GameObject* groupPowerUp = nullptr;
  engine::GameObject* groupOutfit = nullptr;
  engine::GameObject* groupBundle = nullptr;
  engine::GameObject* btnUpgrade = nullptr;  // child 0 the coin route, child 1 the ad route
  engine::GameObject* btnUse = nullptr;
  engine::GameObject* btnTake = nullptr;  // takes the weapon on display into play, or leaves it
  engine::Label* lbTake = nullptr;
  engine::GameObject* groupNotUnlocked = nullptr;
  engine::GameObject* groupUnlocked = nullptr;
  engine::UISprite* itemIcon = nullptr;
  engine::UISprite *sprDamage = nullptr, *sprDamageUpgr = nullptr, *sprROF = nullptr, *sprROFUpg = nullptr,
                   *sprRecoil = nullptr, *sprRecoilUpg = nullptr;
  engine::Label *lbAmmoCount = nullptr, *lbUpgradePrice = nullptr, *lbLevel = nullptr;
  engine::Label *lbAmount = nullptr, *lbDesc = nullptr;
  engine::UISprite *sprHealth = nullptr, *sprSpeed = nullptr;
  engine::Label* lbEquip = nullptr;
  std::array<engine::Label*, 2> lbBundle{};        // starter pack, special offer
  std::array<engine::GameObject*, 2> btnBundle{};  // their buy buttons, hidden once bought
  std::array<engine::GameObject*, 2> markBought{};  // shown in the button's place once bought

  std::vector<ShopItemPrefab*> currentListing;
  ShopItemType showType = ShopItemType::Outfit;
  const WeaponRecord* showingWeapon = nullptr;
  const PowerUp* showingPowerUp = nullptr;
  const OutfitData* showingOutfit = nullptr;
  ShopItemPrefab* showingItemPrefab = nullptr;

  void ShowShop();
  void HideShop() { Close(); }
  void Show(ShopItemType type);
  void ShowWeapons() { Show(ShopItemType::Weapon); }
  void ShowOutfit() { Show(ShopItemType::Outfit); }
  void ShowPowerUps() { Show(ShopItemType::PowerUp); }
  void ShowSpecialPacks() { Show(ShopItemType::SpecialBundle); }
  void Select(ShopItemPrefab* tile);
  void ShowItemData(const WeaponRecord& weapon);
  void ShowItemData(const PowerUp& powerUp);
  void ShowItemData(const OutfitData& outfit);
  void BuyWithCoin();
  void BuyWithInapp();
  void UpgradeWeapon();
  void WatchVideoGet250Coins();
  void EquipOutfit();
  // The menu's loadout: the owned weapon on display goes into the player's hands at each fight's
  // start, or, when it already does, none does.
  void TakeWeapon();
  void BuyBundle(int which);
  void Refresh() override;

  void OnDestroy() override;

 private:
  void ShowOnly(engine::GameObject* group);
  // The tabs share their row by the length of their names, so a long name ("Potenciadores")
  // gets the room it needs instead of shrinking.
  void LayoutTabs();
  void ShowPrices(int coin, float inapp);
  void CheckShowItemUnlocked(bool unlocked);
  void ShowNumberPowerUp();
  void CheckOutfit();
  void CheckTaken();
  void ShowBundles();
  void ShowShowing();
  void ClearGrid();
  engine::EventToken weaponChanged_, granted_;
};
