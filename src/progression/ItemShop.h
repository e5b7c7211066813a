#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/OutfitData.h"
#include "progression/PowerUp.h"
#include "progression/ShopItemType.h"
#include "progression/ShopResult.h"
#include "progression/WeaponRecord.h"

class Catalogue;
class InappStore;
class RewardedAds;

// The item shop's rules: weapons, outfits and power-ups bought with coins, weapons bought with
// money, weapon upgrades up to level 19 (an ad instead of coins at levels 4, 9 and 14), wearing an
// outfit, and coins for watching an ad. Each action returns what happened; everything it changes
// is in the store, committed durably, before it returns (or, for an ad or a purchase, before its
// completion handler returns).
class ItemShop {
 public:
  // `ads` and `store` may be null (no ads, no money purchases) and must outlive the shop.
  ItemShop(const Catalogue& catalogue, RewardedAds* ads, InappStore* store);
  ~ItemShop();
  ItemShop(const ItemShop&) = delete;
  ItemShop& operator=(const ItemShop&) = delete;

  std::vector<WeaponRecord> weapons;
  std::vector<OutfitData> outfits;
  std::vector<PowerUp> powerUps;

  int index = 0;  // rewarded-ad request marker: 0 none, 1 free coins, 2 weapon upgrade
  const int freeCoins;             // coins one watched ad pays (the catalogue's economy)
  const float upgradePriceGrowth;  // factor of the upgrade price per level (the catalogue's economy)
  // Levels at which the next upgrade is paid by watching an ad instead of coins.
  static bool IsAdUpgradeLevel(int level) { return level == 4 || level == 9 || level == 14; }

  const WeaponRecord* FindWeapon(int id) const;
  const OutfitData* FindOutfit(int id) const;
  const PowerUp* FindPowerUp(PowerUpType type) const;
  // Coins for the next upgrade from `level`: the weapon's coin price (or, sold for money only, its
  // upgrade price) × upgradePriceGrowth^level, rounded half to even.
  int PriceUpgrade(const WeaponRecord& weapon, int level) const;

  // `id` is the weapon's id, the outfit's id or the power-up's type as a number.
  ShopResult BuyWithCoin(ShopItemType type, int id);
  // Starts the store purchase of a weapon sold for money; its completion unlocks it.
  ShopResult BuyWithInapp(int weaponId);
  ShopResult UpgradeWeapon(int weaponId);
  ShopResult WatchVideoGet250Coins();
  // Wears an owned outfit; on the one already worn (other than outfit 0) goes back to outfit 0.
  ShopResult EquipOutfit(int outfitId);

  // A weapon changed level or owner through an ad or a purchase that completed later.
  engine::Event<int> OnWeaponChanged;

 private:
  ShopResult BuyWeapon(int id);
  ShopResult BuyOutfit(int id);
  ShopResult BuyPowerUp(int type);
  bool Pay(int price);
  void OnAdCompleted();
  void OnPurchaseCompleted(const std::string& productName);
  void OnPurchaseRestored(const std::string& productName);
  void OnPurchaseFailed(const std::string& productName);
  const WeaponRecord* WeaponBySku(const std::string& productName) const;

  RewardedAds* ads_;
  InappStore* store_;
  engine::EventToken adCompleted_, adSkipped_, purchaseCompleted_, purchaseRestored_, purchaseFailed_;
  int upgradingWeapon_ = -1;  // the ad route's weapon and the level it was asked at
  int upgradingFrom_ = -1;
};
