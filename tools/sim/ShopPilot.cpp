#include "ShopPilot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "match/Game.h"
#include "progression/CoinShop.h"
#include "progression/DailyMissionController.h"
#include "progression/DailyReward.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "services/DesktopAdOverlay.h"
#include "services/DesktopStoreProvider.h"
#include "ui/MenuUI.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemUI.h"
#include "ui/DailyRewardUI.h"

namespace {
// Frames an ad or the store's dialog may take to come up and report back.
constexpr int kWaitLimit = 60 * 60;
// The daily reward's record is rewritten by a collection the step waits for: not compared.
constexpr const char* kRewritten = "(rewritten)";
constexpr double kAfterAd = 0.1;  // seconds past an ad's countdown before its close is pressed

DesktopAdOverlay* ShowingAd(engine::Scene& scene) {
  for (DesktopAdOverlay* o : scene.FindObjectsOfType<DesktopAdOverlay>()) {
    if (o->Showing()) return o;
  }
  return nullptr;
}
}  // namespace

ShopPilot::ShopPilot(Game& game, uint64_t seed, std::vector<std::string>& broken)
    : game_(game), rng_(seed ^ 0x9e3779b97f4a7c15ull), broken_(broken) {
  if (game.menuUI && game.menuUI->shopItem) {
    shop_ = game.menuUI->shopItem->rules;
    coinShop_ = game.menuUI->shopItem->bundles;
  }
  if (game.menuUI && game.menuUI->dailyReward) reward_ = game.menuUI->dailyReward->rules;
  store_ = game.gameObject->GetScene()->FindObjectOfType<DesktopStoreProvider>(true);
  lastCoins_ = PersistenData::Coin();
  coinToken_ = PersistenData::OnCoinChange.Subscribe([this](int coins) {
    if (coins > lastCoins_) coinsEarned += coins - lastCoins_;
    if (coins < lastCoins_) coinsSpent += lastCoins_ - coins;
    if (coins < 0) Break("coins", "the balance went below 0 (" + std::to_string(coins) + ")");
    lastCoins_ = coins;
  });
  if (!shop_ || !coinShop_ || !reward_ || !store_ || !game.dailyMission)
    broken_.push_back("shop: the menu's shops are missing");
}

ShopPilot::~ShopPilot() = default;

void ShopPilot::Break(const std::string& kind, const std::string& what) {
  std::string rule = "shop " + kind + ": " + what;
  if (std::find(broken_.begin(), broken_.end(), rule) == broken_.end()) broken_.push_back(rule);
}

ShopPilot::Snapshot ShopPilot::Take() const {
  Snapshot s;
  s.coins = PersistenData::Coin();
  if (shop_) {
    for (const auto& w : shop_->weapons) s.weapons.push_back(PersistenData::GetWeaponLevel(w.id));
    for (const auto& o : shop_->outfits) s.outfits.push_back(PersistenData::GetOutfitLevel(o.id));
    for (const auto& p : shop_->powerUps) s.powerUps.push_back(p.Amount());
  }
  s.usingOutfit = PersistenData::UsingOutfit();
  s.rewardRecord = engine::Prefs::GetString(PrefKeys::DailyRewardDay, "");
  if (game_.dailyMission) {
    for (size_t i = 0; i < game_.dailyMission->todayMissions.size(); ++i)
      s.missionsCollected.push_back(engine::Prefs::GetInt(PrefKeys::DailyMissionCollect(static_cast<int>(i)), 0));
  }
  return s;
}

void ShopPilot::Expect(const std::string& kind, const Snapshot& e) {
  Snapshot now = Take();
  if (now.coins < 0) Break(kind, "the balance is below 0");
  if (now.coins != e.coins)
    Break(kind, "the coins moved to " + std::to_string(now.coins) + " where the step allows " + std::to_string(e.coins));
  auto list = [&](const char* what, const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (a[i] != b[i])
        Break(kind, std::string(what) + " " + std::to_string(i) + " is " + std::to_string(a[i]) + ", expected " +
                        std::to_string(b[i]));
    }
  };
  list("weapon", now.weapons, e.weapons);
  list("outfit", now.outfits, e.outfits);
  list("power-up", now.powerUps, e.powerUps);
  list("mission collected", now.missionsCollected, e.missionsCollected);
  if (now.usingOutfit != e.usingOutfit) Break(kind, "the worn outfit changed unasked");
  if (e.rewardRecord != kRewritten && now.rewardRecord != e.rewardRecord) Break(kind, "the daily reward's record changed unasked");
}

void ShopPilot::BeginVisit(int steps) { stepsLeft_ = shop_ && coinShop_ && reward_ && store_ ? steps : 0; }

bool ShopPilot::Tick(double frameSeconds) {
  engine::Scene& scene = *game_.gameObject->GetScene();
  if (!waitingKind_.empty()) {
    if (DesktopAdOverlay* ad = ShowingAd(scene)) {
      adSeconds_ += frameSeconds;
      if (adSeconds_ >= ad->Length() + kAfterAd) ad->Close();
      return true;
    }
    if (!store_->Pending().empty()) {
      store_->Answer(true);  // the dialog's Buy button
      return true;
    }
    // Nothing shown any more: the ad or the purchase has reported (or never came up).
    if (++waitFrames_ < 2 && adSeconds_ == 0) return true;
    if (waitFrames_ > kWaitLimit) Break(waitingKind_, "its ad or purchase never ended");
    Expect(waitingKind_, waitingFor_);
    if (waitingKind_ == "daily_reward_ad") {
      Snapshot paid = Take();
      if (reward_->Collect() != 0 || reward_->CollectX2() != 0) Break(waitingKind_, "a day was collected twice");
      Expect(waitingKind_, paid);
    }
    waitingKind_.clear();
    return true;
  }
  if (stepsLeft_ <= 0) return false;
  --stepsLeft_;
  Step();
  return true;
}

void ShopPilot::Step() {
  switch (rng_() % 8) {
    case 0:
    case 1: BuyItem(); break;
    case 2: Upgrade(); break;
    case 3: BuyCoinPack(); break;
    case 4: Equip(); break;
    case 5: CollectMissions(); break;
    case 6: CollectDailyReward(); break;
    default: FreeCoins(); break;
  }
}

void ShopPilot::BuyItem() {
  Snapshot before = Take(), after = before;
  struct Choice {
    ShopItemType type;
    int id, price;
    size_t index;
  };
  std::vector<Choice> can;
  for (size_t i = 0; i < shop_->weapons.size(); ++i) {
    const auto& w = shop_->weapons[i];
    if (w.priceCoin > 0 && before.weapons[i] < 0 && w.priceCoin <= before.coins)
      can.push_back({ShopItemType::Weapon, w.id, w.priceCoin, i});
  }
  for (size_t i = 0; i < shop_->outfits.size(); ++i) {
    const auto& o = shop_->outfits[i];
    if (o.price > 0 && before.outfits[i] < 0 && o.price <= before.coins)
      can.push_back({ShopItemType::Outfit, o.id, o.price, i});
  }
  for (size_t i = 0; i < shop_->powerUps.size(); ++i) {
    const auto& p = shop_->powerUps[i];
    if (p.price > 0 && p.price <= before.coins)
      can.push_back({ShopItemType::PowerUp, static_cast<int>(p.type), p.price, i});
  }
  if (can.empty()) return;
  Choice c = can[rng_() % can.size()];
  ++steps["buy"];
  ShopResult r = shop_->BuyWithCoin(c.type, c.id);
  if (r != ShopResult::Bought) Break("buy", "an affordable item was not sold");
  else {
    after.coins -= c.price;
    if (c.type == ShopItemType::Weapon) after.weapons[c.index] = 0;
    if (c.type == ShopItemType::Outfit) {
      after.outfits[c.index] = 0;
      after.usingOutfit = c.id;  // a bought outfit is worn at once
    }
    if (c.type == ShopItemType::PowerUp) ++after.powerUps[c.index];
  }
  Expect("buy", after);
  // An owned weapon or outfit is granted once: buying it again takes nothing.
  if (c.type != ShopItemType::PowerUp) {
    Snapshot again = Take();
    if (shop_->BuyWithCoin(c.type, c.id) != ShopResult::AlreadyOwned) Break("buy", "an owned item was sold again");
    Expect("buy", again);
  }
}

void ShopPilot::Upgrade() {
  Snapshot before = Take(), after = before;
  std::vector<size_t> owned;
  for (size_t i = 0; i < before.weapons.size(); ++i) {
    if (before.weapons[i] >= 0 && before.weapons[i] < PersistenData::kMaxItemLevel) owned.push_back(i);
  }
  if (owned.empty()) return;
  // Half the time the most upgraded weapon, as a player saving for a favourite would: the ad
  // levels come up.
  size_t i = owned[rng_() % owned.size()];
  if (rng_() % 2 == 0) {
    i = *std::max_element(owned.begin(), owned.end(),
                          [&](size_t a, size_t b) { return before.weapons[a] < before.weapons[b]; });
  }
  const WeaponRecord& w = shop_->weapons[i];
  int level = before.weapons[i];
  if (ItemShop::IsAdUpgradeLevel(level)) {
    ShopResult r = shop_->UpgradeWeapon(w.id);
    ++steps["upgrade_ad"];
    if (r == ShopResult::AdRequested) {
      after.weapons[i] = level + 1;
      waitingKind_ = "upgrade_ad";
      waitingFor_ = after;
      adSeconds_ = 0;
      waitFrames_ = 0;
      return;
    }
    if (r != ShopResult::NoAdReady) Break("upgrade_ad", "an ad level was upgraded without the ad");
    Expect("upgrade_ad", before);
    return;
  }
  int price = ItemShop::PriceUpgrade(w, level);
  if (price > before.coins) return;
  ++steps["upgrade"];
  if (shop_->UpgradeWeapon(w.id) != ShopResult::Upgraded) Break("upgrade", "an affordable upgrade was refused");
  else {
    after.coins -= price;
    after.weapons[i] = level + 1;
  }
  Expect("upgrade", after);
}

void ShopPilot::BuyCoinPack() {
  const auto& packs = game_.shopcoin->data;
  if (packs.empty()) return;
  const std::string& sku = packs[rng_() % packs.size()].sku;
  Snapshot after = Take();
  ++steps["coin_pack"];
  game_.shopcoin->Buy(sku);  // the pack's tile
  if (store_->Pending() != sku) {
    Break("coin_pack", "the store's dialog did not come up for " + sku);
    return;
  }
  after.coins = PersistenData::SaturatingAdd(after.coins, CoinShop::PackCoins(sku));
  waitingKind_ = "coin_pack";
  waitingFor_ = after;
  adSeconds_ = 0;
  waitFrames_ = 0;
}

void ShopPilot::Equip() {
  Snapshot before = Take(), after = before;
  std::vector<size_t> owned;
  for (size_t i = 0; i < before.outfits.size(); ++i) {
    if (before.outfits[i] >= 0) owned.push_back(i);
  }
  if (owned.empty()) return;
  int id = shop_->outfits[owned[rng_() % owned.size()]].id;
  ++steps["equip"];
  ShopResult r = shop_->EquipOutfit(id);
  if (r == ShopResult::Equipped) after.usingOutfit = id;
  else if (r == ShopResult::Unequipped) after.usingOutfit = 0;
  else Break("equip", "an owned outfit could not be worn");
  Expect("equip", after);
}

void ShopPilot::CollectMissions() {
  DailyMissionController& missions = *game_.dailyMission;
  for (size_t i = 0; i < missions.todayMissions.size(); ++i) {
    const Mission& m = missions.todayMissions[i];
    if (!m.IsDone() || m.Collected()) continue;
    ++steps["mission"];
    Snapshot after = Take();
    int64_t durable = engine::Prefs::DurableCommitCount();
    int order = m.missionOrder, reward = m.Reward();
    if (!missions.CollectPrize(order)) Break("mission", "a done mission could not be collected");
    else {
      after.coins = PersistenData::SaturatingAdd(after.coins, reward);
      after.missionsCollected[i] = 1;
    }
    Expect("mission", after);
    if (engine::Prefs::DurableCommitCount() == durable) Break("mission", "a collection was not committed durably");
    if (missions.CollectPrize(order)) Break("mission", "a mission was collected twice");
    Expect("mission", after);
  }
}

void ShopPilot::CollectDailyReward() {
  if (!reward_->Offered() && !reward_->CheckToShowDailyReward()) return;
  Snapshot after = Take();
  int coins = reward_->OfferedCoins();
  if (rng_() % 3 == 0 && reward_->WatchAds()) {
    ++steps["daily_reward_ad"];
    after.coins = PersistenData::SaturatingAdd(after.coins, 2 * coins);
    after.rewardRecord = kRewritten;
    waitingKind_ = "daily_reward_ad";
    waitingFor_ = after;
    adSeconds_ = 0;
    waitFrames_ = 0;
    return;
  }
  ++steps["daily_reward"];
  int64_t durable = engine::Prefs::DurableCommitCount();
  int paid = reward_->Collect();
  if (paid != coins) Break("daily_reward", "paid " + std::to_string(paid) + " of " + std::to_string(coins) + " offered");
  after.coins = PersistenData::SaturatingAdd(after.coins, coins);
  after.rewardRecord = engine::Prefs::GetString(PrefKeys::DailyRewardDay, "");
  Expect("daily_reward", after);
  if (engine::Prefs::DurableCommitCount() == durable) Break("daily_reward", "a collection was not committed durably");
  if (reward_->Collect() != 0 || reward_->CheckToShowDailyReward()) Break("daily_reward", "a day was collected twice");
  Expect("daily_reward", after);
}

void ShopPilot::FreeCoins() {
  Snapshot after = Take();
  ++steps["free_coins_ad"];
  ShopResult r = shop_->WatchVideoGet250Coins();
  if (r == ShopResult::NoAdReady) return;
  if (r != ShopResult::AdRequested) {
    Break("free_coins_ad", "the free coins were not offered through an ad");
    return;
  }
  after.coins = PersistenData::SaturatingAdd(after.coins, ItemShop::kFreeCoins);
  waitingKind_ = "free_coins_ad";
  waitingFor_ = after;
  adSeconds_ = 0;
  waitFrames_ = 0;
}
