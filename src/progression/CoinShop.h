#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/Economy.h"
#include "progression/ShopResult.h"

class InappStore;

// What the coin packs and the two bundles grant, by product name. A coin pack can be bought again
// and again; a bundle once: it also removes interstitial ads, and its menu button stays hidden
// after. Restored purchases give back ad removal and a bundle's weapon, never its coins or
// power-ups (those were paid when it was bought). One CoinShop serves the whole game: two would
// each pay every purchase.
class CoinShop {
 public:
  static constexpr const char* kStarterPack = "starterpack099";
  static constexpr const char* kSpecialOffer = "specialoffer499";

  // `store` may be null (nothing can be bought) and must outlive this object; `bundles` says what
  // the two bundles grant (the catalogue's economy).
  CoinShop(InappStore* store, std::vector<BundleData> bundles);
  ~CoinShop();
  CoinShop(const CoinShop&) = delete;
  CoinShop& operator=(const CoinShop&) = delete;

  // Coins a coin pack grants; 0 for any other name.
  static int PackCoins(const std::string& productName);
  static bool StarterPackBought();
  static bool SpecialOfferBought();
  // What the bundle sold under `productName` grants and shows; null for any other name.
  const BundleData* Bundle(const std::string& productName) const;

  // Starts the store purchase of a coin pack or a bundle; a bundle already bought is not sold again.
  ShopResult Buy(const std::string& productName);
  ShopResult BuyStarterPack() { return Buy(kStarterPack); }
  ShopResult BuySpecialOffer() { return Buy(kSpecialOffer); }

  // A product of this shop was granted (after the store committed), by name.
  engine::Event<const std::string&> OnGranted;

 private:
  void OnPurchaseCompleted(const std::string& productName);
  void OnPurchaseRestored(const std::string& productName);
  void OnPurchaseFailed(const std::string& productName);
  bool Sells(const std::string& productName) const;
  void GrantBundle(const BundleData& bundle, bool paid);

  InappStore* store_;
  std::vector<BundleData> bundles_;
  engine::EventToken completed_, restored_, failed_;
};
