#pragma once

#include <string>

#include "engine/core/Event.h"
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
  static constexpr int kStarterPackCoins = 3000;
  static constexpr int kSpecialOfferCoins = 10000;
  static constexpr int kSpecialOfferPowerUps = 5;  // of each kind, ready for play
  static constexpr int kSpecialOfferWeapon = 15;

  // `store` may be null (nothing can be bought) and must outlive this object.
  explicit CoinShop(InappStore* store);
  ~CoinShop();
  CoinShop(const CoinShop&) = delete;
  CoinShop& operator=(const CoinShop&) = delete;

  // Coins a coin pack grants; 0 for any other name.
  static int PackCoins(const std::string& productName);
  static bool StarterPackBought();
  static bool SpecialOfferBought();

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
  static bool Sells(const std::string& productName);

  InappStore* store_;
  engine::EventToken completed_, restored_, failed_;
};
