#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class Catalogue;
class CoinShop;
class DailyReward;
class ItemShop;
class ServiceInappStore;
class ServiceRewardedAds;

// Owns the menu's rules for the scene's lifetime: the item shop, the coin shop and the daily
// reward over the real ad and purchase services. The rules go before the services they listen to.
class MenuRules : public engine::Component {
 public:
  void Build(const Catalogue& catalogue, std::vector<int> dailyRewards);
  MenuRules();
  ~MenuRules() override;

  std::unique_ptr<ServiceRewardedAds> ads;
  std::unique_ptr<ServiceInappStore> store;
  std::unique_ptr<ItemShop> itemShop;
  std::unique_ptr<CoinShop> coinShop;
  std::unique_ptr<DailyReward> dailyReward;
};
