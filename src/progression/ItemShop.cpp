/*
 * Sells weapons, outfits and power-ups, and pays out for watched ads, recording ownership and
 * coins through PersistenData. A coin purchase finishes inside its call: look the item up, refuse
 * if it cannot be sold, take the price, grant, commit. Ad and store purchases only start there;
 * their grants arrive later through the events subscribed to in the constructor. Between asking
 * for an ad and its outcome, index says what the ad is to pay for, and upgradingWeapon_ and
 * upgradingFrom_ say which upgrade.
 */
#include "progression/ItemShop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/InappStore.h"
#include "progression/PersistenData.h"
#include "progression/RewardedAds.h"
#include "progression/UpgradePrice.h"

namespace {

// Values of index while an ad is awaited; at 0 a completion pays nothing here.
constexpr int kAdFreeCoins = 1;
constexpr int kAdUpgrade = 2;

}  // namespace

ItemShop::ItemShop(const Catalogue& catalogue, RewardedAds* ads, InappStore* store)
    : weapons(catalogue.weapons),
      outfits(catalogue.outfits),
      powerUps(catalogue.powerUps),
      freeCoins(catalogue.economy.freeCoins),
      upgradePriceGrowth(catalogue.economy.upgradePriceGrowth),
      ads_(ads),
      store_(store) {
  // Either service may be null, and the purchases that need it are then refused. The callbacks
  // capture this, so the destructor has to remove them.
  if (ads_) {
    adCompleted_ = ads_->OnCompleted.Subscribe([this] { OnAdCompleted(); });
    // Forgets the request, so a later completion of some other ad cannot pay for it.
    adSkipped_ = ads_->OnSkipped.Subscribe([this] { index = 0; });
  }
  if (store_) {
    purchaseCompleted_ = store_->OnCompleted.Subscribe([this](const std::string& p) { OnPurchaseCompleted(p); });
    purchaseRestored_ = store_->OnRestored.Subscribe([this](const std::string& p) { OnPurchaseRestored(p); });
    purchaseFailed_ = store_->OnFailed.Subscribe([this](const std::string& p) { OnPurchaseFailed(p); });
  }
}

ItemShop::~ItemShop() {
  if (ads_) {
    ads_->OnCompleted.Unsubscribe(adCompleted_);
    ads_->OnSkipped.Unsubscribe(adSkipped_);
  }
  if (store_) {
    store_->OnCompleted.Unsubscribe(purchaseCompleted_);
    store_->OnRestored.Unsubscribe(purchaseRestored_);
    store_->OnFailed.Unsubscribe(purchaseFailed_);
  }
}

const WeaponRecord* ItemShop::FindWeapon(int id) const {
  auto it = std::find_if(weapons.begin(), weapons.end(), [id](const WeaponRecord& w) { return w.id == id; });
  return it == weapons.end() ? nullptr : &*it;
}

// An outfit's id is its position in the list, whereas weapons are searched by their id field.
const OutfitData* ItemShop::FindOutfit(int id) const {
  return id >= 0 && id < static_cast<int>(outfits.size()) ? &outfits[static_cast<size_t>(id)] : nullptr;
}

const PowerUp* ItemShop::FindPowerUp(PowerUpType type) const {
  auto it = std::find_if(powerUps.begin(), powerUps.end(), [type](const PowerUp& p) { return p.type == type; });
  return it == powerUps.end() ? nullptr : &*it;
}

// `level` is the level owned now, not the one being bought.
int ItemShop::PriceUpgrade(const WeaponRecord& weapon, int level) const {
  return UpgradePrice(weapon.priceCoin, weapon.upgradePriceCoin, level, upgradePriceGrowth);
}

// Takes the whole price or nothing: with 300 coins, a price of 250 leaves 50 and a price of 301
// changes nothing. A negative price is refused because subtracting it would add coins. The caller
// commits after granting, so payment and item are saved together.
bool ItemShop::Pay(int price) {
  int coins = PersistenData::Coin();
  if (price < 0 || coins < price) return false;
  PersistenData::SetCoin(coins - price);
  return true;
}

ShopResult ItemShop::BuyWithCoin(ShopItemType type, int id) {
  switch (type) {
    case ShopItemType::Weapon: return BuyWeapon(id);
    case ShopItemType::Outfit: return BuyOutfit(id);
    case ShopItemType::PowerUp: return BuyPowerUp(id);
    case ShopItemType::SpecialBundle: break;
  }
  return ShopResult::NotForSale;
}

ShopResult ItemShop::BuyWeapon(int id) {
  const WeaponRecord* w = FindWeapon(id);
  if (!w) return ShopResult::UnknownItem;
  // Pay accepts a price of 0, so without this check an unpriced weapon would be given away.
  if (w->priceCoin <= 0) return ShopResult::NotForSale;
  // A level below 0 means not owned; 0 is owned without upgrades.
  if (PersistenData::GetWeaponLevel(id) >= 0) return ShopResult::AlreadyOwned;
  if (!Pay(w->priceCoin)) return ShopResult::NotEnoughCoins;
  PersistenData::SetWeaponLevel(id, 0);
  engine::Prefs::Commit();
  return ShopResult::Bought;
}

ShopResult ItemShop::BuyOutfit(int id) {
  const OutfitData* o = FindOutfit(id);
  if (!o) return ShopResult::UnknownItem;
  if (PersistenData::GetOutfitLevel(id) >= 0) return ShopResult::AlreadyOwned;
  if (o->price <= 0) return ShopResult::NotForSale;
  if (!Pay(o->price)) return ShopResult::NotEnoughCoins;
  PersistenData::SetOutfitLevel(id, 0);
  // A bought outfit is worn at once.
  PersistenData::SetUsingOutfit(id);
  engine::Prefs::Commit();
  return ShopResult::Bought;
}

ShopResult ItemShop::BuyPowerUp(int type) {
  if (type < 0 || type >= kPowerUpTypeCount) return ShopResult::UnknownItem;
  const PowerUp* p = FindPowerUp(static_cast<PowerUpType>(type));
  if (!p) return ShopResult::UnknownItem;
  if (p->price <= 0) return ShopResult::NotForSale;
  if (!Pay(p->price)) return ShopResult::NotEnoughCoins;
  // A negative stored amount counts as 0, so -3 becomes 1, not -2.
  p->SetAmount(PersistenData::SaturatingAdd(std::max(p->Amount(), 0), 1));
  engine::Prefs::Commit();
  return ShopResult::Bought;
}

ShopResult ItemShop::BuyWithInapp(int weaponId) {
  const WeaponRecord* w = FindWeapon(weaponId);
  if (!w) return ShopResult::UnknownItem;
  if (w->priceInapp <= 0 || w->sku.empty() || !store_) return ShopResult::NotForSale;
  if (PersistenData::GetWeaponLevel(weaponId) >= 0) return ShopResult::AlreadyOwned;
  // Nothing is granted yet; OnPurchaseCompleted unlocks the weapon once the store reports this
  // product.
  store_->Purchase(w->sku);
  return ShopResult::PurchaseStarted;
}

ShopResult ItemShop::UpgradeWeapon(int weaponId) {
  const WeaponRecord* w = FindWeapon(weaponId);
  if (!w) return ShopResult::UnknownItem;
  int level = PersistenData::GetWeaponLevel(weaponId);
  if (level < 0) return ShopResult::NotOwned;
  if (level >= PersistenData::kMaxItemLevel) return ShopResult::MaxLevel;
  if (IsAdUpgradeLevel(level)) {
    // Claimed before the request is noted, so a refusal leaves index as it was; noted before Show,
    // so the outcome finds it in place.
    if (!ads_ || !ads_->Claim()) return ShopResult::NoAdReady;
    index = kAdUpgrade;
    upgradingWeapon_ = weaponId;
    upgradingFrom_ = level;
    ads_->Show();
    return ShopResult::AdRequested;
  }
  if (!Pay(PriceUpgrade(*w, level))) return ShopResult::NotEnoughCoins;
  PersistenData::SetWeaponLevel(weaponId, level + 1);
  engine::Prefs::Commit();
  return ShopResult::Upgraded;
}

// Pays freeCoins from the catalogue, whatever amount the name suggests.
ShopResult ItemShop::WatchVideoGet250Coins() {
  if (!ads_ || !ads_->Claim()) return ShopResult::NoAdReady;
  index = kAdFreeCoins;
  ads_->Show();
  return ShopResult::AdRequested;
}

ShopResult ItemShop::EquipOutfit(int outfitId) {
  if (!FindOutfit(outfitId)) return ShopResult::UnknownItem;
  // Outfit 0 needs no ownership; it is what remains when another is taken off.
  if (outfitId != 0 && PersistenData::GetOutfitLevel(outfitId) < 0) return ShopResult::NotOwned;
  // Choosing the worn outfit again takes it off. Outfit 0 is excluded, so choosing it always
  // reports Equipped.
  if (PersistenData::UsingOutfit() == outfitId && outfitId != 0) {
    PersistenData::SetUsingOutfit(0);
    return ShopResult::Unequipped;
  }
  PersistenData::SetUsingOutfit(outfitId);
  return ShopResult::Equipped;
}

void ItemShop::OnAdCompleted() {
  // Cleared before paying, so a repeated completion pays nothing and a request made by an
  // OnWeaponChanged listener is not wiped.
  int asked = index;
  index = 0;
  if (asked == kAdFreeCoins) {
    PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), freeCoins));
    engine::Prefs::Commit();
  } else if (asked == kAdUpgrade) {
    // The ad is the price: no coins are taken. The level is raised only from the level it was
    // asked at, so the one ad pays exactly one upgrade.
    if (PersistenData::GetWeaponLevel(upgradingWeapon_) != upgradingFrom_) return;
    PersistenData::SetWeaponLevel(upgradingWeapon_, upgradingFrom_ + 1);
    engine::Prefs::Commit();
    // Raised after the commit, so listeners see the level already stored.
    OnWeaponChanged.Raise(upgradingWeapon_);
  }
}

const WeaponRecord* ItemShop::WeaponBySku(const std::string& productName) const {
  auto it = std::find_if(weapons.begin(), weapons.end(),
                         [&](const WeaponRecord& w) { return !w.sku.empty() && w.sku == productName; });
  return it == weapons.end() ? nullptr : &*it;
}

void ItemShop::OnPurchaseCompleted(const std::string& productName) {
  // Only the weapon the product names: a coin pack bought while a weapon is on display must not
  // unlock that weapon too.
  const WeaponRecord* w = WeaponBySku(productName);
  // Coin packs and bundles are reported through the same event and end here.
  if (!w) return;
  // Bought already (a repeated report): its upgrades stay.
  if (PersistenData::GetWeaponLevel(w->id) >= 0) return;
  PersistenData::SetWeaponLevel(w->id, 0);
  engine::Prefs::Commit();
  OnWeaponChanged.Raise(w->id);
}

// A restored weapon returns at level 0 only if it is not owned, so existing upgrades survive.
void ItemShop::OnPurchaseRestored(const std::string& productName) { OnPurchaseCompleted(productName); }

// There is nothing to undo, since BuyWithInapp changed no saved data.
void ItemShop::OnPurchaseFailed(const std::string& productName) {
  if (WeaponBySku(productName)) engine::Log::Info("The purchase of product ", productName, " has failed.");
}
