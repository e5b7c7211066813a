#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class Game;
class ItemShop;
class CoinShop;
class DailyReward;
class DesktopStoreProvider;

// Shops on the menu between soak levels the way a player would: buys and upgrades with coins
// (the ad route too), buys a coin pack through the simulated store and confirms it, equips an
// outfit, collects ready missions and the daily reward (sometimes doubled by an ad). After every
// step it compares the store with what that step alone may change: the coins move by exactly the
// price or the grant, an item is granted once, a second collection pays nothing and an ad pays
// only the flow that asked for it.
class ShopPilot {
 public:
  ShopPilot(Game& game, uint64_t seed, std::vector<std::string>& broken);
  ~ShopPilot();
  ShopPilot(const ShopPilot&) = delete;
  ShopPilot& operator=(const ShopPilot&) = delete;

  // Starts a visit to the menu's shops of `steps` steps.
  void BeginVisit(int steps);
  // One frame of shopping; false once the visit is over.
  bool Tick(double frameSeconds);

  int coinsEarned = 0;  // every rise of the balance, the levels' coins included
  int coinsSpent = 0;
  std::map<std::string, int> steps;  // steps taken, by kind

 private:
  // What a step may change, read back from the store.
  struct Snapshot {
    int coins = 0;
    std::vector<int> weapons, outfits, powerUps;
    int usingOutfit = 0;
    std::string rewardRecord;
    std::vector<int> missionsCollected;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const;
  void Break(const std::string& kind, const std::string& what);
  // Compares the store with `expected`; names every difference.
  void Expect(const std::string& kind, const Snapshot& expected);
  void Step();
  void BuyItem();
  void Upgrade();
  void BuyCoinPack();
  void Equip();
  void CollectMissions();
  void CollectDailyReward();
  void FreeCoins();

  Game& game_;
  ItemShop* shop_ = nullptr;
  CoinShop* coinShop_ = nullptr;
  DailyReward* reward_ = nullptr;
  DesktopStoreProvider* store_ = nullptr;
  std::mt19937_64 rng_;
  std::vector<std::string>& broken_;
  engine::EventToken coinToken_;
  int lastCoins_ = 0;
  int stepsLeft_ = 0;
  // A step waiting on an ad or the store's dialog, and what the store must hold once it ends.
  std::string waitingKind_;
  Snapshot waitingFor_;
  double adSeconds_ = 0;
  int waitFrames_ = 0;
};
