/*
 * Builds the two services first, then hands the rules raw pointers to them, so the services must
 * outlive the rules.
 */
#include "ui/MenuRules.h"

#include "progression/Catalogue.h"
#include "progression/CoinShop.h"
#include "progression/DailyReward.h"
#include "progression/ItemShop.h"
#include "ui/ServiceInappStore.h"
#include "ui/ServiceRewardedAds.h"

void MenuRules::Build(const Catalogue& catalogue, std::vector<int> dailyRewards) {
  ads = std::make_unique<ServiceRewardedAds>();
  store = std::make_unique<ServiceInappStore>();
  itemShop = std::make_unique<ItemShop>(catalogue, ads.get(), store.get());
  coinShop = std::make_unique<CoinShop>(store.get(), catalogue.economy.bundles);
  dailyReward = std::make_unique<DailyReward>(std::move(dailyRewards), ads.get());
}

// Defined here, where the owned types are complete; the header has just their forward
// declarations, which unique_ptr cannot delete through.
MenuRules::MenuRules() = default;

MenuRules::~MenuRules() {
  dailyReward.reset();
  coinShop.reset();
  itemShop.reset();
  store.reset();
  ads.reset();
}
