#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

class Game;
class MenuUI;
namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// Shops on the menu between soak levels as a player does, with taps on the screens' buttons
// only: it opens the item shop, the coin shop, the missions and the two offers from the menu,
// picks tabs and tiles, presses buy, upgrade and equip, answers the store's dialog (buy or
// cancel), watches or cuts short the rewarded ads, collects the missions when the menu's marker
// shows and the daily reward when it comes up. After every press it compares the store with what
// that press alone may change, and with the figures the screen showed before it: the coins move
// by the price or the grant on the button or tile, a product is granted once (a second tap on the
// same spot grants nothing), an ad pays only the flow that asked, a cancelled purchase or an ad
// closed early pays nothing, and the coin counter comes to the balance held.
class ShopPilot : public engine::Behaviour {
 public:
  // What outlives one start of the game: the soak starts the game again every day.
  struct Tally {
    std::mt19937_64 rng;
    int coinsEarned = 0;  // every rise of the balance, the levels' coins included
    int coinsSpent = 0;
    std::map<std::string, int> steps;  // steps done through the buttons, by kind
    std::vector<std::string> broken;
    bool rewardCollectedToday = false;  // the soak clears it when the day turns
    // Each day's missions as the day ended, by kind: how many were drawn, done and collected, and
    // how far they came on average (a share of the target).
    struct Missions {
      int drawn = 0, done = 0, collected = 0;
      double progress = 0;
    };
    std::map<std::string, Missions> missions;
  };

  // Watches the coins of `game` from now on; `tally` outlives the pilot.
  void Begin(Game& game, Tally& tally);
  // Starts a visit to the menu's screens of `steps` steps (besides collecting what is ready),
  // each drawn from every step a player could take now, or only from steps named `only`
  // ("buy_item", "upgrade", "equip", "weapon_money", "weapon_money_cancel", "coin_pack",
  // "coin_pack_cancel", "starter_pack", "special_offer", "offer_cancel", "free_coins",
  // "free_coins_early").
  void BeginVisit(int steps, std::string only = {});
  bool Visiting() const;
  // Notes today's missions as they stand into the tally: called as the day ends.
  void TallyMissions();

  void OnDestroy() override;

  // The frames a button may take to come on the screen (entrances, tweens), and an ad to end.
  static constexpr int kWaitFrames = 60 * 12;

 private:
  // What a step may change, read back from the store.
  struct Snapshot {
    int coins = 0;
    std::vector<int> weapons, outfits, powerUps;
    std::vector<int> inPlay;  // the power-ups ready for play: heal, immortality, freeze
    int usingOutfit = 0;
    std::string rewardRecord;
    std::vector<int> missionsCollected;
    int removeAds = 0, starterPack = 0, specialOffer = 0;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const;
  void Break(const std::string& kind, const std::string& what);
  // Compares the store with `expected`; names every difference.
  void Expect(const std::string& kind, const Snapshot& expected);
  void Done(const std::string& kind) { ++tally_->steps[kind]; }

  engine::Coroutine Visit(int steps);
  // Waits for the bare menu, an unasked ad closed first.
  engine::Coroutine ToMenu();
  // Waits until the button `name` under `under` can be touched, then taps it; pressed_ tells.
  engine::Coroutine Tap(engine::GameObject* under, std::string name, std::string kind);
  engine::Coroutine TapButton(engine::Button* button, std::string kind);
  // A second tap where the last tap went, when nothing else lies there now: it must grant nothing.
  engine::Coroutine TapAgain();
  engine::Coroutine Frames(int n);
  // The ad on the screen: waits for its countdown and closes it, or closes it early.
  engine::Coroutine WatchAd(std::string kind, bool early);
  // The store's dialog: waits for it and presses Buy or Cancel.
  engine::Coroutine AnswerStore(std::string kind, bool buy);
  // The coin counter must come to the balance held.
  engine::Coroutine CheckCounter(std::string kind);
  engine::Coroutine Back(engine::GameObject* screen, std::string kind);

  engine::Coroutine CollectMissions();
  engine::Coroutine DailyReward();
  engine::Coroutine BuyItem(int type, size_t index);
  engine::Coroutine Upgrade(size_t index);
  engine::Coroutine Equip(size_t index);
  engine::Coroutine BuyForMoney(size_t index, bool buy);
  engine::Coroutine BuyCoinPack(size_t index, bool buy);
  engine::Coroutine BuyOffer(bool special, bool buy, bool viaShop);
  engine::Coroutine FreeCoins(bool early);
  engine::Coroutine Step();
  // Opens the item shop on `tab` (a tab button's name) and picks tile `index`.
  engine::Coroutine OpenTile(std::string tab, size_t index, std::string kind);

  int Roll(int n) { return static_cast<int>(tally_->rng() % static_cast<uint64_t>(n)); }
  MenuUI* Menu() const;
  engine::GameObject* ShownAd() const;

  Game* game_ = nullptr;
  Tally* tally_ = nullptr;
  engine::EventToken coinToken_;
  int lastCoins_ = 0;
  engine::CoroutineHandle visit_;
  bool visiting_ = false;
  std::string only_;
  bool pressed_ = false;            // the last Tap found its button and pressed it
  bool adShown_ = false;            // the last ad asked for came up
  std::string rewardBefore_;          // the daily reward's record before a collection
  std::optional<engine::Vector2> lastSpot_;
  engine::Button* lastButton_ = nullptr;
};
