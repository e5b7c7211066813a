/*
 * Drives the menu's shop screens with simulated touches and checks the stored state after them.
 * BeginVisit starts one coroutine, Visit, which deals with what is waiting and then repeats ToMenu
 * and Step, where Step draws a weighted flow and awaits it. A flow takes a Snapshot, edits it into
 * the state its press should leave, taps, and hands it to Expect, which records differences
 * through Break. The coroutines return no value, so outcomes travel in pressed_ and adShown_, and
 * a flag has to be read before the next tap overwrites it. Begin must come first: without a tally
 * BeginVisit does nothing.
 */
#include "ShopPilot.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "PilotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "progression/CoinShop.h"
#include "progression/DailyMissionController.h"
#include "progression/DailyReward.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "services/DesktopAdOverlay.h"
#include "services/DesktopStoreProvider.h"
#include "ui/DailyMissionPrefab.h"
#include "ui/DailyMissionUI.h"
#include "ui/DailyRewardPrefab.h"
#include "ui/DailyRewardUI.h"
#include "ui/MenuUI.h"
#include "ui/OfferPanel.h"
#include "ui/ScreenKit.h"
#include "ui/ShopCoinPrefab.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemPrefab.h"
#include "ui/ShopItemUI.h"
#include "ui/Texts.h"

namespace {
// The daily reward's record is rewritten by a collection: its date and day are not compared.
constexpr const char* kRewritten = "(rewritten)";
constexpr float kThink = 0.3f;       // real seconds a player looks at a screen before pressing
// Added to the overlay's full length in WatchAd, so the close is looked for after the countdown
// has run out and not on its last frame.
constexpr float kPastCountdown = 0.2f;  // seconds past an ad's countdown before its close is pressed
// The longest CheckCounter waits for the rolling counter: two full counts of kCountFrames fit in
// it, with two frames to spare.
constexpr int kCounterFrames = 2 * ShopCoinUI::kCountFrames + 2;

// The whole number a label shows, its colour markup and signs left out; -1 when it shows none.
int Number(const engine::Label* label) {
  // A missing label reads as -1, the same as one without digits, so callers can compare the result
  // with a price without a null check.
  if (!label) return -1;
  std::string digits;
  bool inTag = false;
  for (char c : label->text) {
    // Digits inside square brackets belong to a colour code and must not join the number.
    // Everything else that is not a digit is dropped, so "[ff0000]1,250[-]" gives 1250, and a
    // label holding two numbers gives them run together.
    if (c == '[') inTag = true;
    else if (c == ']') inTag = false;
    else if (!inTag && std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  // Nine digits reach at most 999999999, which fits an int; a longer run could make std::stoi
  // throw, so it counts as no number.
  return digits.empty() || digits.size() > 9 ? -1 : std::stoi(digits);
}
}  // namespace

// Has to run before any visit, as the other methods work through game_ and tally_. A missing
// screen is noted in the tally and does not stop the pilot here.
void ShopPilot::Begin(Game& game, Tally& tally) {
  game_ = &game;
  tally_ = &tally;
  // The baseline is read before subscribing, so the first change is measured against the balance
  // held now and not against 0.
  lastCoins_ = PersistenData::Coin();
  // Splits each change into a rise or a fall. From 100 to 70 to 120 adds 30 to coinsSpent and 50
  // to coinsEarned; a net figure would hide the spending.
  coinToken_ = PersistenData::OnCoinChange.Subscribe([this](int coins) {
    if (coins > lastCoins_) tally_->coinsEarned += coins - lastCoins_;
    if (coins < lastCoins_) tally_->coinsSpent += lastCoins_ - coins;
    if (coins < 0) Break("coins", "the balance went below 0 (" + std::to_string(coins) + ")");
    lastCoins_ = coins;
  });
  MenuUI* m = Menu();
  if (!m || !m->shopItem || !m->shopItem->rules || !m->shopCoin || !m->dailyReward || !m->achievements || !m->StarterPack ||
      !m->SpecialOffer || !game.dailyMission || !gameObject->GetScene()->FindObjectOfType<DesktopStoreProvider>(true))
    Break("screens", "the menu's screens are missing");
}

void ShopPilot::OnDestroy() {
  // The subscribed callback captures this, so it must be gone before the pilot is. A set tally_
  // shows that Begin ran and that there is a subscription to end.
  if (tally_) PersistenData::OnCoinChange.Unsubscribe(coinToken_);
}

// Null until Begin has run, or while the game has no menu; the waiting loops in Visit test for
// that.
MenuUI* ShopPilot::Menu() const { return game_ ? game_->menuUI : nullptr; }

// Gives the first overlay that is showing, or null. WatchAd compares the returned object later to
// tell whether that same ad has gone.
engine::GameObject* ShopPilot::ShownAd() const {
  for (DesktopAdOverlay* o : gameObject->GetScene()->FindObjectsOfType<DesktopAdOverlay>()) {
    if (o->Showing()) return o->gameObject;
  }
  return nullptr;
}

void ShopPilot::Break(const std::string& kind, const std::string& what) {
  std::string rule = "shop " + kind + ": " + what;
  auto& broken = tally_->broken;
  // A rule is stored once however often it breaks. The comparison is on the whole text, so the
  // same kind of break with other figures makes a new entry.
  if (std::find(broken.begin(), broken.end(), rule) == broken.end()) broken.push_back(rule);
}

// Reads the stored state afresh, without going through the labels on the screen. Weapons, outfits
// and power-ups are listed in the catalogue's order, so an index into rules is also an index into
// the snapshot. A negative level means not owned, and 0 is an owned item that has not been
// upgraded.
ShopPilot::Snapshot ShopPilot::Take() const {
  Snapshot s;
  s.coins = PersistenData::Coin();
  if (const ItemShop* shop = Menu() && Menu()->shopItem ? Menu()->shopItem->rules : nullptr) {
    for (const auto& w : shop->weapons) s.weapons.push_back(PersistenData::GetWeaponLevel(w.id));
    for (const auto& o : shop->outfits) s.outfits.push_back(PersistenData::GetOutfitLevel(o.id));
    for (const auto& p : shop->powerUps) s.powerUps.push_back(p.Amount());
  }
  s.inPlay = {PersistenData::HealPowerUps(), PersistenData::ImmoPowerUps(), PersistenData::FreezePowerUps()};
  s.usingOutfit = PersistenData::UsingOutfit();
  s.rewardRecord = engine::Prefs::GetString(PrefKeys::DailyRewardDay, "");
  if (game_ && game_->dailyMission) {
    // Kept as 1 or 0 in the order of todayMissions, which lets CollectMissions mark its expected
    // mission by slot.
    for (const Mission& m : game_->dailyMission->todayMissions) s.missionsCollected.push_back(m.Collected() ? 1 : 0);
  }
  s.removeAds = engine::Prefs::GetInt(PrefKeys::RemoveAds, 0);
  s.starterPack = engine::Prefs::GetInt(PrefKeys::BuyStarterPack, 0);
  s.specialOffer = engine::Prefs::GetInt(PrefKeys::BuySpecialOffer, 0);
  return s;
}

// Checks every field of the snapshot, not just the one the press was about, so a purchase that
// also moved something unrelated is caught. It goes on after a difference, and one press can
// therefore report several.
void ShopPilot::Expect(const std::string& kind, const Snapshot& e) {
  Snapshot now = Take();
  if (now.coins < 0) Break(kind, "the balance is below 0");
  if (now.coins != e.coins)
    Break(kind, "the coins moved to " + std::to_string(now.coins) + " where the press allows " + std::to_string(e.coins));
  auto list = [&](const char* what, const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size()) Break(kind, std::string("the number of ") + what + "s changed");
    // Only the part both lists share is compared, so a changed length is reported without reading
    // past the shorter list.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (a[i] != b[i])
        Break(kind, std::string(what) + " " + std::to_string(i) + " is " + std::to_string(a[i]) + ", expected " +
                        std::to_string(b[i]));
    }
  };
  list("weapon", now.weapons, e.weapons);
  list("outfit", now.outfits, e.outfits);
  list("power-up", now.powerUps, e.powerUps);
  list("power-up ready for play", now.inPlay, e.inPlay);
  list("mission collected", now.missionsCollected, e.missionsCollected);
  if (now.usingOutfit != e.usingOutfit) Break(kind, "the worn outfit is " + std::to_string(now.usingOutfit) + ", expected " +
                                                        std::to_string(e.usingOutfit));
  // An expected record is either an exact string or kRewritten. The exact form demands that
  // nothing was written; kRewritten demands only that the record differs from rewardBefore_, which
  // DailyReward saves before it presses.
  if (e.rewardRecord != kRewritten && now.rewardRecord != e.rewardRecord) Break(kind, "the daily reward's record changed unasked");
  if (e.rewardRecord == kRewritten && now.rewardRecord == rewardBefore_) Break(kind, "the daily reward's record was not written");
  if (now.removeAds != e.removeAds) Break(kind, "ad removal is " + std::to_string(now.removeAds) + ", expected " +
                                                    std::to_string(e.removeAds));
  if (now.starterPack != e.starterPack || now.specialOffer != e.specialOffer)
    Break(kind, "a bundle's bought mark changed unasked or was not set");
}

bool ShopPilot::Visiting() const { return visiting_; }

// Adds to the totals on every call, so calling it twice for one day would count that day's
// missions twice.
void ShopPilot::TallyMissions() {
  // Indexed by the mission type's number, so the order here must follow the enum.
  static const char* const kNames[kMissionTypeCount] = {"kill", "shoot", "win", "deal_damage", "run", "pick_up_weapon", "headshot"};
  if (!tally_ || !game_ || !game_->dailyMission) return;
  for (const Mission& m : game_->dailyMission->todayMissions) {
    int type = static_cast<int>(m.type);
    if (type < 0 || type >= kMissionTypeCount) continue;
    Tally::Missions& t = tally_->missions[kNames[type]];
    ++t.drawn;
    t.done += m.IsDone() ? 1 : 0;
    t.collected += m.Collected() ? 1 : 0;
    // Adds one share per mission, held at 1: 3 of 4 adds 0.75, and 15 of 10 adds 1. A target of 0
    // counts as reached, which also avoids dividing by it. The field is a running sum, and
    // dividing it by drawn gives the average.
    t.progress += m.Amount() > 0 ? std::min(1.0, static_cast<double>(m.CurrentProgress()) / m.Amount()) : 1.0;
  }
}

void ShopPilot::BeginVisit(int steps, std::string only) {
  if (!tally_) return;
  only_ = std::move(only);
  visiting_ = true;
  // An earlier visit still under way is stopped first, since two running together would share
  // pressed_, lastSpot_ and the touches.
  StopCoroutine(visit_);
  visit_ = StartCoroutine(Visit(steps));
}

engine::Coroutine ShopPilot::Frames(int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

// Clears visiting_ on both of its ways out, the menu that fails to appear and the normal end, so
// code polling Visiting() is not left waiting.
engine::Coroutine ShopPilot::Visit(int steps) {
  for (int f = 0; f < kWaitFrames && !(Menu() && Menu()->Panel->ActiveSelf()); ++f) co_await engine::NextFrame{};
  if (!Menu() || !Menu()->Panel->ActiveSelf()) {
    Break("menu", "the menu did not come up");
    visiting_ = false;
    co_return;
  }
  // The daily reward comes up by itself on the game's first menu of a day.
  co_await engine::WaitForSecondsRealtime{kThink};
  // ToMenu closes ads but no other screen, so an open daily reward has to be dealt with before
  // waiting for the bare menu.
  if (Menu()->dailyReward->IsOpen()) co_await DailyReward();
  co_await ToMenu();
  // A mission finished in play shows the marker on the menu: a player goes and collects it.
  if (Menu()->missionMarker->ActiveInHierarchy()) co_await CollectMissions();
  for (int i = 0; i < steps; ++i) {
    co_await ToMenu();
    co_await Step();
  }
  co_await ToMenu();
  visiting_ = false;
}

// Returns once the menu is up with no screen on top and its Shop button can be touched, which also
// shows that the buttons have come in. The frames spent inside WatchAd do not count towards the
// limit, so a long ad does not use up the wait.
engine::Coroutine ShopPilot::ToMenu() {
  for (int f = 0; f < kWaitFrames; ++f) {
    if (ShownAd()) co_await WatchAd("unasked_ad", false);
    MenuUI* m = Menu();
    if (m->Panel->ActiveSelf() && m->outmenu->ActiveSelf() && !m->TopScreen() &&
        PilotHands::Spot(PilotHands::Find(m->outmenu, "Shop")))
      co_return;
    co_await engine::NextFrame{};
  }
  Break("menu", "the bare menu did not come back");
}

// The strings are taken by value because a coroutine outlives the call that made it: a reference
// to a temporary name could dangle after the first wait.
engine::Coroutine ShopPilot::Tap(engine::GameObject* under, std::string name, std::string kind) {
  pressed_ = false;
  std::optional<engine::Vector2> last;
  for (int f = 0; f < kWaitFrames; ++f) {
    // Looked up again on every frame, as the button may appear only later or be replaced while the
    // screen is being built.
    engine::Button* b = PilotHands::Find(under, name);
    std::optional<engine::Vector2> spot = PilotHands::Spot(b);
    // A button still sliding in is pressed once it rests, or the finger would leave it.
    if (spot && last && spot->x == last->x && spot->y == last->y) {
      co_await TapButton(b, kind);
      co_return;
    }
    last = spot;
    co_await engine::NextFrame{};
  }
  Break(kind, "no button \"" + name + "\" to press");
}

// Presses at once, without Tap's wait for rest, so it is meant for buttons already in place.
// pressed_ becomes true only after the full press, and a button that cannot be touched leaves it
// false with a break recorded.
engine::Coroutine ShopPilot::TapButton(engine::Button* button, std::string kind) {
  pressed_ = false;
  std::optional<engine::Vector2> spot = PilotHands::Spot(button);
  if (!spot) {
    Break(kind, "the button \"" + (button ? button->gameObject->name : std::string("?")) + "\" cannot be touched");
    co_return;
  }
  // Down and up fall on different frames so that the game sees a touch begin and then end. The two
  // frames after the release give it time to act before the caller reads the store.
  PilotHands::Down(*spot);
  co_await engine::NextFrame{};
  PilotHands::Up(*spot);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  lastSpot_ = spot;
  // Kept for TapAgain, which only compares this pointer and does not reach through it, so the
  // button may be gone by then.
  lastButton_ = button;
  pressed_ = true;
}

engine::Coroutine ShopPilot::TapAgain() {
  pressed_ = false;
  if (!lastSpot_) co_return;
  // The spot is looked up again because the first tap may have changed the screen. When no button
  // lies there any more the tap still goes ahead, since it too must change nothing.
  engine::Button* there = PilotHands::At(Menu()->Panel, *lastSpot_);
  // Where the tap now lands on another button (the screen closed), a second tap is another act.
  if (there && there != lastButton_) co_return;
  ++tally_->steps["second_tap"];
  PilotHands::Down(*lastSpot_);
  co_await engine::NextFrame{};
  PilotHands::Up(*lastSpot_);
  co_await Frames(2);
  pressed_ = true;
}

// Its closing Tap overwrites pressed_, so callers judge the result by adShown_. An ad that does
// not come up is no break: adShown_ stays false and the flow expects no payment.
engine::Coroutine ShopPilot::WatchAd(std::string kind, bool early) {
  adShown_ = false;
  engine::GameObject* ad = nullptr;
  // The ad gets up to 60 frames to appear; the assignment in the condition keeps the object found.
  for (int f = 0; f < 60 && !(ad = ShownAd()); ++f) co_await engine::NextFrame{};
  if (!ad) co_return;
  adShown_ = true;
  DesktopAdOverlay* overlay = ad->GetComponent<DesktopAdOverlay>();
  float length = overlay->Length();
  // Cut short, it is closed a third of the way through; watched, just past its countdown.
  co_await engine::WaitForSecondsRealtime{early && overlay->Rewarded() ? length / 3 : length + kPastCountdown};
  co_await Tap(ad, "Close", kind);
  // Compared with this very ad, so a different one that follows is not taken for a failed close.
  if (ShownAd() == ad) Break(kind, "the ad's close button did not close it");
}

// Leaves pressed_ as its Tap set it, so callers use that one flag to know whether the dialog was
// answered. Nothing may still be pending after either answer.
engine::Coroutine ShopPilot::AnswerStore(std::string kind, bool buy) {
  auto* store = gameObject->GetScene()->FindObjectOfType<DesktopStoreProvider>(true);
  std::string answer = buy ? "Buy" : "Cancel";
  co_await Tap(store->gameObject, answer, kind);
  if (pressed_ && !store->Pending().empty()) Break(kind, "the store's dialog stayed after its answer");
}

engine::Coroutine ShopPilot::CheckCounter(std::string kind) {
  ShopCoinUI* counter = Menu()->shopCoin;
  // The counter is not on every screen; where it is hidden there is nothing to compare.
  if (!counter->coinTopRight || !counter->coinTopRight->ActiveInHierarchy()) co_return;
  // The counter rolls towards the balance over several frames, so its own figure is awaited first
  // and only then is the label's text compared.
  for (int f = 0; f < kCounterFrames && counter->currentCoinShow != PersistenData::Coin(); ++f) co_await engine::NextFrame{};
  if (Number(counter->lbCoin) != PersistenData::Coin())
    Break(kind, "the coin counter shows " + counter->lbCoin->text + " of " + std::to_string(PersistenData::Coin()) + " held");
}

engine::Coroutine ShopPilot::Back(engine::GameObject* screen, std::string kind) {
  // A flow may end with its screen already closed, and then no Back button is looked for; this
  // lets flows call it whatever happened before.
  if (!screen->ActiveInHierarchy()) co_return;
  co_await Tap(screen, "Back", kind);
}

// On return pressed_ means more than a tap: the shop is open, the tab is chosen and the tile's
// item is showing. Each failure after a good tap therefore sets it back to false, and callers need
// to test nothing else.
engine::Coroutine ShopPilot::OpenTile(std::string tab, size_t index, std::string kind) {
  ShopItemUI* shop = Menu()->shopItem;
  co_await Tap(Menu()->outmenu, "Shop", kind);
  if (!pressed_ || !shop->IsOpen()) {
    Break(kind, "the shop button did not open the shop");
    pressed_ = false;
    co_return;
  }
  co_await Tap(shop->Panel, tab, kind);
  if (!pressed_) co_return;
  // The index comes from the catalogue, so the tab has to list its tiles in the catalogue's order.
  if (index >= shop->currentListing.size()) {
    Break(kind, "the tab " + tab + " lists " + std::to_string(shop->currentListing.size()) + " tiles");
    pressed_ = false;
    co_return;
  }
  co_await engine::WaitForSecondsRealtime{kThink};
  co_await TapButton(shop->currentListing[index]->button, kind);
  if (pressed_ && shop->showingItemPrefab != shop->currentListing[index]) {
    Break(kind, "a tap on a tile did not show its item");
    pressed_ = false;
  }
}

// Gathers the steps possible with the present coins and goods, then draws one by weight. A step
// that could not be carried out is left out, so a failed press later points at the screens and not
// at the choice.
engine::Coroutine ShopPilot::Step() {
  const ItemShop& rules = *Menu()->shopItem->rules;
  Snapshot now = Take();
  // By the name of the step and its share (in quarters), a store purchase sometimes cancelled and
  // an ad sometimes cut short.
  struct Option {
    const char* name;
    int weight;
    // The lambdas are not coroutines themselves: they call a method that copies its arguments, so
    // nothing depends on their captures once the step has started.
    std::function<engine::Coroutine()> run;
  };
  std::vector<Option> options;
  std::vector<std::pair<int, size_t>> buyable;  // tab (0 weapon, 1 outfit, 2 power-up), tile
  // Weapons and outfits can be bought only while not owned, but power-ups again and again. The
  // draw is over tiles, not tabs, so a tab with more affordable tiles comes up more often.
  for (size_t i = 0; i < rules.weapons.size(); ++i) {
    if (rules.weapons[i].priceCoin > 0 && now.weapons[i] < 0 && rules.weapons[i].priceCoin <= now.coins) buyable.push_back({0, i});
  }
  for (size_t i = 0; i < rules.outfits.size(); ++i) {
    if (rules.outfits[i].price > 0 && now.outfits[i] < 0 && rules.outfits[i].price <= now.coins) buyable.push_back({1, i});
  }
  for (size_t i = 0; i < rules.powerUps.size(); ++i) {
    if (rules.powerUps[i].price > 0 && rules.powerUps[i].price <= now.coins) buyable.push_back({2, i});
  }
  if (!buyable.empty()) {
    auto pick = buyable[static_cast<size_t>(Roll(static_cast<int>(buyable.size())))];
    options.push_back({"buy_item", 16, [this, pick] { return BuyItem(pick.first, pick.second); }});
  }
  std::vector<size_t> upgradable;
  for (size_t i = 0; i < rules.weapons.size(); ++i) {
    int level = now.weapons[i];
    if (level < 0 || level >= PersistenData::kMaxItemLevel) continue;
    // An ad level needs no coins, so it is open even to a player with none; other levels need the
    // upgrade price in hand.
    if (ItemShop::IsAdUpgradeLevel(level) || rules.PriceUpgrade(rules.weapons[i], level) <= now.coins) upgradable.push_back(i);
  }
  if (!upgradable.empty()) {
    // Half the time the most upgraded weapon, as a player saving for a favourite would: the ad
    // levels come up.
    size_t i = upgradable[static_cast<size_t>(Roll(static_cast<int>(upgradable.size())))];
    if (Roll(2) == 0)
      i = *std::max_element(upgradable.begin(), upgradable.end(), [&](size_t a, size_t b) { return now.weapons[a] < now.weapons[b]; });
    options.push_back({"upgrade", 12, [this, i] { return Upgrade(i); }});
  }
  std::vector<size_t> owned, forMoney;
  for (size_t i = 0; i < now.outfits.size(); ++i) {
    if (now.outfits[i] >= 0) owned.push_back(i);
  }
  if (!owned.empty()) {
    size_t i = owned[static_cast<size_t>(Roll(static_cast<int>(owned.size())))];
    options.push_back({"equip", 4, [this, i] { return Equip(i); }});
  }
  for (size_t i = 0; i < rules.weapons.size(); ++i) {
    if (rules.weapons[i].priceInapp > 0 && now.weapons[i] < 0) forMoney.push_back(i);
  }
  if (!forMoney.empty()) {
    size_t i = forMoney[static_cast<size_t>(Roll(static_cast<int>(forMoney.size())))];
    options.push_back({"weapon_money", 3, [this, i] { return BuyForMoney(i, true); }});
    options.push_back({"weapon_money_cancel", 1, [this, i] { return BuyForMoney(i, false); }});
  }
  if (!Menu()->shopCoin->prefabs.empty()) {
    size_t i = static_cast<size_t>(Roll(static_cast<int>(Menu()->shopCoin->prefabs.size())));
    options.push_back({"coin_pack", 3, [this, i] { return BuyCoinPack(i, true); }});
    options.push_back({"coin_pack_cancel", 1, [this, i] { return BuyCoinPack(i, false); }});
  }
  // Holds the bundles not yet bought, false for the starter pack and true for the special offer;
  // the cancelled purchase picks from these.
  std::vector<bool> offers;
  // One draw serves all the offer steps: a third of the time the bundle is reached through the
  // item shop.
  bool viaShop = Roll(3) == 0;
  if (!now.starterPack) {
    options.push_back({"starter_pack", 2, [this, viaShop] { return BuyOffer(false, true, viaShop); }});
    offers.push_back(false);
  }
  if (!now.specialOffer) {
    options.push_back({"special_offer", 2, [this, viaShop] { return BuyOffer(true, true, viaShop); }});
    offers.push_back(true);
  }
  if (!offers.empty()) {
    bool special = offers[static_cast<size_t>(Roll(static_cast<int>(offers.size())))];
    options.push_back({"offer_cancel", 1, [this, special, viaShop] { return BuyOffer(special, false, viaShop); }});
  }
  options.push_back({"free_coins", 6, [this] { return FreeCoins(false); }});
  options.push_back({"free_coins_early", 2, [this] { return FreeCoins(true); }});
  // Filtered only after the picks above have been drawn, so naming a step does not change how many
  // random numbers they use.
  if (!only_.empty()) std::erase_if(options, [&](const Option& o) { return only_ != o.name; });
  int total = 0;
  for (const Option& o : options) total += o.weight;
  // The named step may not be possible now, and Roll(0) would divide by zero.
  if (total == 0) co_return;
  int roll = Roll(total);
  // Walks the weights until the roll falls inside one. With coin_pack 3, coin_pack_cancel 1,
  // free_coins 6 and free_coins_early 2 the total is 12; a roll of 9 drops to 6, then to 5, and 5
  // is under 6, so free_coins runs.
  for (const Option& o : options) {
    if (roll < o.weight) {
      co_await o.run();
      co_return;
    }
    roll -= o.weight;
  }
}

// The tab number selects the tab's button, the kind in the tally and the catalogue list, so all
// three must keep the order weapon, outfit, power-up.
engine::Coroutine ShopPilot::BuyItem(int tab, size_t index) {
  static const char* const kTabs[] = {"shop.weapons", "shop.outfits", "shop.powerups"};
  static const char* const kKinds[] = {"buy_weapon", "buy_outfit", "buy_power_up"};
  std::string kind = kKinds[tab];
  ShopItemUI* shop = Menu()->shopItem;
  co_await OpenTile(kTabs[tab], index, kind);
  if (pressed_) {
    const ItemShop& rules = *shop->rules;
    int catalogue = tab == 0 ? rules.weapons[index].priceCoin : tab == 1 ? rules.outfits[index].price : rules.powerUps[index].price;
    int shown = Number(shop->lbCoin);
    if (shown != catalogue) Break(kind, "the price shown is " + shop->lbCoin->text + " of " + std::to_string(catalogue));
    Snapshot after = Take();
    // The shown price is what is expected to leave the balance, not the catalogue's: a player must
    // be charged what the screen said. With 1000 held and 250 shown, 750 must remain.
    after.coins -= shown;
    // Level 0 marks the weapon as owned; before the purchase it was negative.
    if (tab == 0) after.weapons[index] = 0;
    if (tab == 1) {
      after.outfits[index] = 0;
      after.usingOutfit = rules.outfits[index].id;  // a bought outfit is worn at once
    }
    if (tab == 2) ++after.powerUps[index];
    co_await Tap(shop->Panel, "Buy coins", kind);
    if (pressed_) {
      Expect(kind, after);
      Done(kind);
      // A power-up stays on sale after it is bought, and a second tap could rightly buy another,
      // so only its stock label is checked here.
      if (tab == 2) {
        if (Number(shop->lbAmount) != after.powerUps[index])
          Break(kind, "the stock shows " + shop->lbAmount->text + " of " + std::to_string(after.powerUps[index]));
      } else {
        if (PilotHands::Spot(PilotHands::Find(shop->Panel, "Buy coins"))) Break(kind, "an owned item is still offered for coins");
        // An owned weapon or outfit is granted once: a second tap on the spot takes nothing.
        co_await TapAgain();
        Expect(kind, after);
      }
      co_await CheckCounter(kind);
    }
  }
  co_await Back(shop->Panel, kind);
}

engine::Coroutine ShopPilot::Upgrade(size_t index) {
  ShopItemUI* shop = Menu()->shopItem;
  co_await OpenTile("shop.weapons", index, "upgrade");
  if (pressed_) {
    const WeaponRecord& w = shop->rules->weapons[index];
    Snapshot before = Take(), after = before;
    int level = before.weapons[index];
    // The level alone decides between coins and an ad, so the matching route must be the one on
    // offer.
    bool adRoute = ItemShop::IsAdUpgradeLevel(level);
    std::string kind = adRoute ? "upgrade_ad" : "upgrade";
    // The upgrade button holds both routes as children, coins first and the ad second.
    engine::GameObject* route = shop->btnUpgrade->transform.GetChild(adRoute ? 1 : 0)->gameObject;
    if (!route->ActiveInHierarchy()) Break(kind, "the " + std::string(adRoute ? "ad" : "coin") + " route is not offered at level " +
                                                     std::to_string(level));
    int price = Number(shop->lbUpgradePrice);
    if (!adRoute && price != shop->rules->PriceUpgrade(w, level))
      Break(kind, "the upgrade shows " + shop->lbUpgradePrice->text + " of " + std::to_string(shop->rules->PriceUpgrade(w, level)));
    if (adRoute) {
      // One ad upgrade in four is closed early and must leave the weapon's level as it was.
      bool early = Roll(4) == 0;
      co_await Tap(shop->btnUpgrade, "Ad", kind);
      if (pressed_) {
        co_await WatchAd(kind, early);
        // Gives the reward two frames to reach the store once the ad has closed.
        co_await Frames(2);
        if (adShown_ && !early) after.weapons[index] = level + 1;
        Expect(kind, after);
        Done(!adShown_ ? "no_ad" : early ? "ad_closed_early" : kind);
      }
    } else {
      after.coins -= price;
      after.weapons[index] = level + 1;
      co_await Tap(shop->btnUpgrade, "Coins", kind);
      if (pressed_) {
        Expect(kind, after);
        Done(kind);
        co_await CheckCounter(kind);
      }
    }
    // Read again from the store, so the label is held against the level really kept, whether or
    // not the upgrade went through. Levels count from 0 and the label from 1: level 2 must read as
    // 3.
    int nowLevel = PersistenData::GetWeaponLevel(w.id);
    if (shop->lbLevel->text != Texts::Format("shop.level", {std::to_string(nowLevel + 1)}))
      Break(kind, "the level shows \"" + shop->lbLevel->text + "\" at level " + std::to_string(nowLevel));
  }
  co_await Back(shop->Panel, "upgrade");
}

engine::Coroutine ShopPilot::Equip(size_t index) {
  ShopItemUI* shop = Menu()->shopItem;
  co_await OpenTile("shop.outfits", index, "equip");
  if (pressed_) {
    int id = shop->rules->outfits[index].id;
    Snapshot after = Take();
    // Pressing Equip on the outfit being worn takes it off and falls back to outfit 0. Wearing 3,
    // a press on 3 leaves 0 and a press on 5 leaves 5; outfit 0 itself stays on.
    after.usingOutfit = after.usingOutfit == id && id != 0 ? 0 : id;
    co_await Tap(shop->Panel, "Equip", "equip");
    if (pressed_) {
      Expect("equip", after);
      Done("equip");
      bool wearing = PersistenData::UsingOutfit() == id;
      if (shop->lbEquip->text != Texts::Get(wearing ? "shop.equiping" : "shop.equip"))
        Break("equip", "the button says \"" + shop->lbEquip->text + "\" for an outfit " + (wearing ? "worn" : "not worn"));
    }
  }
  co_await Back(shop->Panel, "equip");
}

// Only the weapon's level may change, and only when buying. Coins are expected to stay as they
// were, since the price is paid in the store's dialog.
engine::Coroutine ShopPilot::BuyForMoney(size_t index, bool buy) {
  std::string kind = buy ? "buy_weapon_money" : "store_cancel";
  ShopItemUI* shop = Menu()->shopItem;
  co_await OpenTile("shop.weapons", index, kind);
  if (pressed_) {
    Snapshot after = Take();
    if (buy) after.weapons[index] = 0;
    co_await Tap(shop->Panel, "Buy money", kind);
    if (pressed_) co_await AnswerStore(kind, buy);
    // pressed_ is tested twice because it changes meaning: first that the buy button was pressed,
    // then that the dialog was answered.
    if (pressed_) {
      co_await Frames(2);
      Expect(kind, after);
      Done(kind);
      if (buy && PilotHands::Spot(PilotHands::Find(shop->Panel, "Buy money"))) Break(kind, "an owned weapon is still offered for money");
      if (buy && shop->lbLevel->text != Texts::Format("shop.level", {"1"})) Break(kind, "the bought weapon shows \"" + shop->lbLevel->text + "\"");
    }
  }
  co_await Back(shop->Panel, kind);
}

engine::Coroutine ShopPilot::BuyCoinPack(size_t index, bool buy) {
  std::string kind = buy ? "coin_pack" : "store_cancel";
  ShopCoinUI* coins = Menu()->shopCoin;
  co_await Tap(Menu()->outmenu, "Coins", kind);
  if (pressed_ && coins->IsOpen() && index < coins->prefabs.size()) {
    ShopCoinPrefab* tile = coins->prefabs[index];
    int shown = Number(tile->lbAmount);
    if (shown != CoinShop::PackCoins(tile->inapp_sku))
      Break(kind, "the tile shows " + tile->lbAmount->text + " for a pack of " + std::to_string(CoinShop::PackCoins(tile->inapp_sku)));
    Snapshot after = Take();
    // The expected sum uses SaturatingAdd because a plain addition near the top of int could
    // overflow, and that is undefined for signed numbers.
    if (buy) after.coins = PersistenData::SaturatingAdd(after.coins, shown);
    co_await engine::WaitForSecondsRealtime{kThink};
    co_await TapButton(tile->gameObject->GetComponentInChildren<engine::Button>(), kind);
    if (pressed_) co_await AnswerStore(kind, buy);
    if (pressed_) {
      co_await Frames(2);
      Expect(kind, after);
      Done(kind);
      co_await CheckCounter(kind);
    }
  } else if (pressed_) {
    Break(kind, "the coins button did not open the coin shop");
  }
  co_await Back(coins->Panel, kind);
}

engine::Coroutine ShopPilot::BuyOffer(bool special, bool buy, bool viaShop) {
  std::string kind = !buy ? "store_cancel" : special ? "special_offer" : "starter_pack";
  OfferPanel* panel = special ? Menu()->SpecialOffer : Menu()->StarterPack;
  ShopItemUI* shop = Menu()->shopItem;
  std::string sku = special ? CoinShop::kSpecialOffer : CoinShop::kStarterPack;
  std::string menuButton = special ? "Special offer" : "Starter pack";
  // The bundle's own panel from the menu's button, or the item shop's bundles tab.
  engine::GameObject* screen = viaShop ? shop->Panel : panel->Panel;
  // Named, not built in the awaited call: the compiler mishandles a temporary from a conditional
  // there.
  std::string opener = viaShop ? "Shop" : menuButton, buyButton = viaShop ? sku : "Buy";
  co_await Tap(Menu()->outmenu, opener, kind);
  if (pressed_ && viaShop) co_await Tap(shop->Panel, "shop.bundles", kind);
  if (pressed_ && !screen->ActiveInHierarchy()) Break(kind, "the " + menuButton + " did not come up");
  if (pressed_ && screen->ActiveInHierarchy()) {
    Snapshot after = Take();
    // Null when the coin shop does not know the bundle. The expectation then stays at no change,
    // so anything granted anyway is reported too.
    const BundleData* bundle = shop->bundles ? shop->bundles->Bundle(sku) : nullptr;
    if (buy && !bundle) Break(kind, "the coin shop does not sell " + sku);
    if (buy && bundle) {
      after.coins = PersistenData::SaturatingAdd(after.coins, bundle->coins);
      after.removeAds = 1;
      (special ? after.specialOffer : after.starterPack) = 1;
      // Each of the three counts ready for play grows by the bundle's full number: with 5 in the
      // bundle, 2, 0 and 1 become 7, 5 and 6.
      for (int& n : after.inPlay) n = PersistenData::SaturatingAdd(n, bundle->powerUps);
      const auto& weapons = shop->rules->weapons;
      for (size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i].id == bundle->weapon) after.weapons[i] = 0;  // handed over new
      }
    }
    co_await Tap(screen, buyButton, kind);
    if (pressed_) co_await AnswerStore(kind, buy);
    if (pressed_) {
      co_await Frames(2);
      Expect(kind, after);
      Done(kind);
      if (viaShop && buy && PilotHands::Find(shop->Panel, sku)) Break(kind, "the shop still offers a bought bundle");
      if (!viaShop && buy && panel->IsOpen()) Break(kind, "the offer stayed open once granted");
    }
  }
  co_await Back(screen, kind);
  co_await ToMenu();
  // Checked after every outcome, cancelled ones included: the menu's button must be there exactly
  // as long as the bundle is not bought. It needs the bare menu, hence the ToMenu before it.
  bool offered = PilotHands::Find(Menu()->outmenu, menuButton) != nullptr;
  if (offered != !(special ? CoinShop::SpecialOfferBought() : CoinShop::StarterPackBought()))
    Break(kind, offered ? "the menu still offers a bought bundle" : "the menu hides a bundle not bought");
}

engine::Coroutine ShopPilot::FreeCoins(bool early) {
  ShopItemUI* shop = Menu()->shopItem;
  co_await Tap(Menu()->outmenu, "Shop", "free_coins_ad");
  if (pressed_) {
    Snapshot after = Take();
    // The button says what the ad pays.
    engine::Button* button = PilotHands::Find(shop->Panel, "Free coins");
    // Without the button this is -1, which differs from any real offer and is reported as such.
    int offered = Number(button ? ScreenKit::ButtonLabel(button) : nullptr);
    if (offered != shop->rules->freeCoins)
      Break("free_coins_ad", "the free coins' button offers " + std::to_string(offered) + " of " + std::to_string(shop->rules->freeCoins));
    co_await Tap(shop->Panel, "Free coins", "free_coins_ad");
    if (pressed_) {
      co_await WatchAd("free_coins_ad", early);
      co_await Frames(2);
      // Coins are expected only if an ad came up and ran its time; in the other two cases the
      // balance must stay put, and the kind below says which case it was.
      if (adShown_ && !early) after.coins = PersistenData::SaturatingAdd(after.coins, offered);
      std::string kind = !adShown_ ? "no_ad" : early ? "ad_closed_early" : "free_coins_ad";
      Expect(kind, after);
      Done(kind);
      co_await CheckCounter(kind);
    }
  }
  co_await Back(shop->Panel, "free_coins_ad");
}

// A third of the time the doubled reward is tried first through an ad. If that pays, the day is
// done; if no ad came or it was cut short, the screen should still be open and the ordinary
// collection follows.
engine::Coroutine ShopPilot::DailyReward() {
  DailyRewardUI* ui = Menu()->dailyReward;
  if (tally_->rewardCollectedToday) Break("daily_reward", "the reward came up again on a day it was collected");
  int shown = -1;
  for (size_t i = 0; i < ui->rewardItems.size(); ++i) {
    // The amount is read from the tile of the day marked Today. It stays -1 if no tile has that
    // state, and the comparison below then reports it.
    if (ui->rules->StateOf(static_cast<int>(i)) == DailyReward::DayState::Today) shown = Number(ui->rewardItems[i]->lbAmount);
  }
  if (shown != ui->rules->OfferedCoins())
    Break("daily_reward", "today's tile shows " + std::to_string(shown) + " of " + std::to_string(ui->rules->OfferedCoins()));
  // Must be saved before any press, because Expect needs the old record to tell that a collection
  // wrote a new one.
  rewardBefore_ = engine::Prefs::GetString(PrefKeys::DailyRewardDay, "");
  Snapshot before = Take();
  if (Roll(3) == 0) {
    bool early = Roll(4) == 0;
    co_await Tap(ui->Panel, "Double", "daily_reward_ad");
    if (pressed_) {
      co_await WatchAd("daily_reward_ad", early);
      co_await Frames(2);
      Snapshot after = before;
      if (adShown_ && !early) {
        // Twice the tile's figure replaces the single amount and does not come on top of it: a
        // tile of 50 pays 100.
        after.coins = PersistenData::SaturatingAdd(after.coins, 2 * shown);
        after.rewardRecord = kRewritten;
      }
      std::string kind = !adShown_ ? "no_ad" : early ? "ad_closed_early" : "daily_reward_ad";
      Expect(kind, after);
      Done(kind);
      if (adShown_ && !early) {
        tally_->rewardCollectedToday = true;
        if (ui->IsOpen()) Break(kind, "the reward stayed on the screen once collected");
        co_await CheckCounter(kind);
        co_return;
      }
    }
  }
  if (!ui->IsOpen()) co_return;
  // Taken afresh, since the ad attempt above lies between the first snapshot and this press.
  Snapshot after = Take();
  after.coins = PersistenData::SaturatingAdd(after.coins, shown);
  after.rewardRecord = kRewritten;
  // The count of durable commits is noted before the press; if it has not moved afterwards, the
  // grant was not committed durably.
  int64_t durable = engine::Prefs::DurableCommitCount();
  co_await Tap(ui->Panel, "Collect", "daily_reward");
  if (!pressed_) co_return;
  Expect("daily_reward", after);
  if (engine::Prefs::DurableCommitCount() == durable) Break("daily_reward", "a collection was not committed durably");
  Done("daily_reward");
  tally_->rewardCollectedToday = true;
  if (ui->IsOpen()) Break("daily_reward", "the reward stayed on the screen once collected");
  co_await CheckCounter("daily_reward");
}

// Goes through the rows on the screen and collects each one that is ready, then checks that the
// menu's marker agrees with what is left.
engine::Coroutine ShopPilot::CollectMissions() {
  DailyMissionUI* ui = Menu()->achievements;
  co_await Tap(Menu()->outmenu, "Missions", "mission");
  if (!pressed_ || !ui->IsOpen()) {
    Break("mission", "the missions button did not open the missions");
    co_return;
  }
  co_await engine::WaitForSecondsRealtime{kThink};
  const auto& missions = game_->dailyMission->todayMissions;
  for (DailyMissionPrefab* row : ui->items) {
    if (!row->gameObject->ActiveInHierarchy()) continue;
    // The list's size stands for no match: a row without a mission counts as not ready, so its
    // button must not be touchable.
    size_t slot = missions.size();
    for (size_t i = 0; i < missions.size(); ++i) {
      // Rows and missions are paired by their order number, because their positions in the two
      // lists need not agree.
      if (missions[i].missionOrder == row->misionOrder) slot = i;
    }
    bool ready = slot < missions.size() && missions[slot].IsDone() && !missions[slot].Collected();
    bool touchable = PilotHands::Spot(row->sprButton).has_value();
    // Checked in both directions: a finished mission must be touchable, and an unfinished or
    // collected one must not be.
    if (ready != touchable) Break("mission", ready ? "a done mission cannot be collected" : "an unfinished or collected mission can be pressed");
    if (!ready || !touchable) continue;
    int shown = Number(row->missionReward);
    if (shown != missions[slot].Reward())
      Break("mission", "the row shows " + row->missionReward->text + " of " + std::to_string(missions[slot].Reward()));
    // Taken for each row, so the expectation already includes what the rows before it paid.
    Snapshot after = Take();
    after.coins = PersistenData::SaturatingAdd(after.coins, shown);
    after.missionsCollected[slot] = 1;
    int64_t durable = engine::Prefs::DurableCommitCount();
    co_await TapButton(row->sprButton, "mission");
    if (!pressed_) continue;
    Expect("mission", after);
    Done("mission");
    if (engine::Prefs::DurableCommitCount() == durable) Break("mission", "a collection was not committed durably");
    if (row->missionProgress->text != Texts::Get("missions.collected"))
      Break("mission", "a collected mission shows \"" + row->missionProgress->text + "\"");
    // Collected once: a second tap on the row's button pays nothing.
    co_await TapAgain();
    // The same expectation as after the first tap, so the reward paid twice would show as a wrong
    // balance.
    Expect("mission", after);
  }
  co_await CheckCounter("mission");
  co_await Back(ui->Panel, "mission");
  co_await ToMenu();
  // The marker must show exactly when some mission is still ready, so it has to go out after the
  // last collection and stay while one is left.
  if (Menu()->missionMarker->ActiveInHierarchy() != game_->dailyMission->MissionReady())
    Break("mission", "the menu's marker does not match the missions ready");
}
