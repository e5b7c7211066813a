#include "progression/CoinShop.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/InappStore.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"

using engine::Prefs;

namespace {

// Fixed by the store's product names; the coin-pack tiles only show these amounts.
const std::array<std::pair<const char*, int>, 5> kPacks = {{{"tumbra_coin_099", 2000},
                                                           {"tumbra_coin_499", 12500},
                                                           {"tumbra_coin_999", 30000},
                                                           {"tumbra_coin_1999", 45000},
                                                           {"tumbra_coin_4999", 160000}}};

// SaturatingAdd stops a very large balance at its limit, where a plain sum could overflow.
void AddCoins(int coins) { PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), coins)); }

// Written as the ad service writes it: from then on no interstitial is shown.
void RemoveAds() { Prefs::SetInt(PrefKeys::RemoveAds, 1); }

// The key that marks a bundle bought, so its button stays hidden.
const char* BoughtKey(const std::string& sku) {
  return sku == CoinShop::kStarterPack ? PrefKeys::BuyStarterPack : PrefKeys::BuySpecialOffer;
}

}  // namespace

CoinShop::CoinShop(InappStore* store, std::vector<BundleData> bundles) : store_(store), bundles_(std::move(bundles)) {
  if (!store_) return;
  completed_ = store_->OnCompleted.Subscribe([this](const std::string& p) { OnPurchaseCompleted(p); });
  restored_ = store_->OnRestored.Subscribe([this](const std::string& p) { OnPurchaseRestored(p); });
  failed_ = store_->OnFailed.Subscribe([this](const std::string& p) { OnPurchaseFailed(p); });
}

// The handlers capture `this`, so they must be gone before the object is; a later store event
// would otherwise call a destroyed shop.
CoinShop::~CoinShop() {
  if (!store_) return;
  store_->OnCompleted.Unsubscribe(completed_);
  store_->OnRestored.Unsubscribe(restored_);
  store_->OnFailed.Unsubscribe(failed_);
}

// The 0 also means "not a coin pack" to Sells and OnPurchaseCompleted, so each amount in kPacks
// has to stay above 0.
int CoinShop::PackCoins(const std::string& productName) {
  for (const auto& [sku, coins] : kPacks) {
    if (productName == sku) return coins;
  }
  return 0;
}

bool CoinShop::StarterPackBought() { return Prefs::GetInt(PrefKeys::BuyStarterPack, 0) == 1; }
bool CoinShop::SpecialOfferBought() { return Prefs::GetInt(PrefKeys::BuySpecialOffer, 0) == 1; }

const BundleData* CoinShop::Bundle(const std::string& productName) const {
  for (const BundleData& b : bundles_) {
    if (b.sku == productName) return &b;
  }
  return nullptr;
}

bool CoinShop::Sells(const std::string& productName) const {
  return PackCoins(productName) > 0 || Bundle(productName) != nullptr;
}

void CoinShop::GrantBundle(const BundleData& bundle, bool paid) {
  RemoveAds();
  Prefs::SetInt(BoughtKey(bundle.sku), 1);
  if (paid) {
    AddCoins(bundle.coins);
    if (int n = bundle.powerUps; n > 0) {
      PersistenData::SetHealPowerUps(PersistenData::SaturatingAdd(PersistenData::HealPowerUps(), n));
      PersistenData::SetImmoPowerUps(PersistenData::SaturatingAdd(PersistenData::ImmoPowerUps(), n));
      PersistenData::SetFreezePowerUps(PersistenData::SaturatingAdd(PersistenData::FreezePowerUps(), n));
    }
    // A fresh purchase hands the weapon over new, at level 0.
    if (bundle.weapon >= 0) PersistenData::SetWeaponLevel(bundle.weapon, 0);
  } else if (bundle.weapon >= 0 && PersistenData::GetWeaponLevel(bundle.weapon) < 0) {
    // A restore gives the weapon back and keeps any upgrades it has.
    PersistenData::SetWeaponLevel(bundle.weapon, 0);
  }
}

ShopResult CoinShop::Buy(const std::string& productName) {
  if (!Sells(productName) || !store_) return ShopResult::NotForSale;
  if ((productName == kStarterPack && StarterPackBought()) || (productName == kSpecialOffer && SpecialOfferBought()))
    return ShopResult::AlreadyOwned;
  // Nothing is written yet, so a failed purchase leaves nothing to undo.
  store_->Purchase(productName);
  return ShopResult::PurchaseStarted;
}

void CoinShop::OnPurchaseCompleted(const std::string& productName) {
  if (int coins = PackCoins(productName); coins > 0) {
    AddCoins(coins);
  } else if (const BundleData* bundle = Bundle(productName)) {
    // A bundle is sold once; a second report of it pays nothing more.
    GrantBundle(*bundle, Prefs::GetInt(BoughtKey(bundle->sku), 0) != 1);
  } else {
    return;
  }
  Prefs::Commit();
  OnGranted.Raise(productName);
}

void CoinShop::OnPurchaseRestored(const std::string& productName) {
  // Coin packs are used up when bought; the store does not give them back.
  const BundleData* bundle = Bundle(productName);
  if (!bundle) return;
  GrantBundle(*bundle, false);
  Prefs::Commit();
  OnGranted.Raise(productName);
}

void CoinShop::OnPurchaseFailed(const std::string& productName) {
  if (Sells(productName)) engine::Log::Info("The purchase of product ", productName, " has failed.");
}
