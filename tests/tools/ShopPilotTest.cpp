#include "ShopPilot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "progression/DailyMissionController.h"
#include "progression/ItemShop.h"
#include "progression/PersistenData.h"
#include "services/DesktopAdOverlay.h"
#include "services/DesktopStoreProvider.h"
#include "support/GameSceneFixture.h"
#include "ui/DailyMissionUI.h"
#include "ui/MenuUI.h"
#include "ui/ShopItemUI.h"

namespace {

// The shopping pilot on the whole game's menu, with the desktop's store dialog and ads. A fault
// is a screen's button made to do more than its rule: the pilot, which only taps, must name it.
class ShopPilotTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    tally = ShopPilot::Tally{};
    tally.rng.seed(5);
    pilot = scene->CreateObject("Shop pilot")->AddComponent<ShopPilot>();
    pilot->Begin(*game, tally);
    Frames(2);
    // The daily reward greets the first start; the first visit takes it.
    Visit(0);
    ASSERT_EQ(tally.steps["daily_reward"] + tally.steps["daily_reward_ad"], 1);
    ASSERT_TRUE(tally.broken.empty()) << tally.broken.front();
  }
  void Visit(int steps, const std::string& only = {}) {
    pilot->BeginVisit(steps, only);
    for (int f = 0; f < 60 * 60 * 5 && pilot->Visiting(); ++f) Frames(1);
    ASSERT_FALSE(pilot->Visiting()) << "the visit never ended";
  }
  // Every active button called `name` under `under` also does `extra` when clicked.
  static void Also(engine::GameObject* under, const std::string& name, std::function<void()> extra) {
    for (engine::Button* b : under->GetComponentsInChildren<engine::Button>(true)) {
      if (b->gameObject->name == name) b->onClick.Subscribe([extra](const engine::TouchEvent&) { extra(); });
    }
  }
  bool Named(const std::string& words) const {
    for (const std::string& rule : tally.broken) {
      if (rule.find(words) != std::string::npos) return true;
    }
    return false;
  }

  ShopPilot::Tally tally;
  ShopPilot* pilot = nullptr;
};

// Faithful screens: a long visit of every kind of step breaks no rule, and the coins the pilot
// counted earned and spent add up to what the store holds.
TEST_F(ShopPilotTest, TheGamesOwnScreensBreakNoRule) {
  PersistenData::SetCoin(20000);
  int start = PersistenData::Coin(), earned = tally.coinsEarned, spent = tally.coinsSpent;
  Visit(14);
  EXPECT_TRUE(tally.broken.empty()) << tally.broken.front();
  EXPECT_EQ(start + (tally.coinsEarned - earned) - (tally.coinsSpent - spent), PersistenData::Coin());
  int done = 0;
  for (const auto& [kind, n] : tally.steps) done += kind == "daily_reward" ? 0 : n;
  EXPECT_GE(done, 14) << "every step pressed its way through";
}

// A mission finished in play is collected from the menu's marker, once: the pilot's second tap
// on the collected row pays nothing.
TEST_F(ShopPilotTest, AFinishedMissionIsCollectedOnceFromTheMarker) {
  DailyMissionController& missions = *game->dailyMission;
  ASSERT_FALSE(missions.todayMissions.empty());
  const Mission& m = missions.todayMissions[0];
  missions.AddMissionProgress(m.type, m.Amount());
  missions.CheckMissions();
  int before = PersistenData::Coin();
  Visit(0);
  EXPECT_TRUE(tally.broken.empty()) << tally.broken.front();
  EXPECT_EQ(tally.steps["mission"], 1);
  EXPECT_EQ(tally.steps["second_tap"], 1);
  EXPECT_TRUE(missions.todayMissions[0].Collected());
  EXPECT_EQ(PersistenData::Coin(), before + missions.todayMissions[0].Reward());
  EXPECT_FALSE(game->menuUI->missionMarker->ActiveInHierarchy());
}

struct Fault {
  const char* what;
  const char* step;   // the only kind of step the visit takes
  const char* named;  // words of the broken rule the pilot must report
  std::function<void(Game&, engine::Scene&)> plant;
};

// Each fault makes a real button do one thing more than its rule, and the pilot, comparing the
// store before and after its tap, names it.
TEST_F(ShopPilotTest, AButtonThatDoesMoreThanItsRuleIsNamed) {
  auto store = [](engine::Scene& s) { return s.FindObjectOfType<DesktopStoreProvider>(true)->gameObject; };
  const Fault faults[] = {
      {"the buy button grants a power-up twice", "buy_item", "power-up",
       [](Game& g, engine::Scene&) {
         ShopItemUI* shop = g.menuUI->shopItem;
         Also(shop->Panel, "Buy coins", [shop] {
           if (shop->showingPowerUp) shop->showingPowerUp->SetAmount(shop->showingPowerUp->Amount() + 1);
         });
       }},
      {"a cancelled purchase still pays", "coin_pack_cancel", "coins moved",
       [store](Game&, engine::Scene& s) { Also(store(s), "Cancel", [] { PersistenData::SetCoin(PersistenData::Coin() + 1000); }); }},
      {"the store's Buy grants the weapon it did not sell", "coin_pack", "weapon 0",
       [store](Game&, engine::Scene& s) { Also(store(s), "Buy", [] { PersistenData::SetWeaponLevel(0, 0); }); }},
      {"an ad cut short still pays", "free_coins_early", "coins moved",
       [](Game&, engine::Scene& s) {
         for (DesktopAdOverlay* ad : s.FindObjectsOfType<DesktopAdOverlay>(true))
           Also(ad->gameObject, "Close", [] { PersistenData::SetCoin(PersistenData::Coin() + 250); });
       }},
      {"the free coins' ad also upgrades a weapon", "free_coins", "weapon 1",
       [](Game&, engine::Scene& s) {
         for (DesktopAdOverlay* ad : s.FindObjectsOfType<DesktopAdOverlay>(true))
           Also(ad->gameObject, "Close", [] { PersistenData::SetWeaponLevel(1, PersistenData::GetWeaponLevel(1) + 1); });
       }},
      {"the collect button pays the mission twice", "none", "mission: the coins moved",
       [](Game& g, engine::Scene&) {
         DailyMissionController& missions = *g.dailyMission;
         const Mission& m = missions.todayMissions[0];
         missions.AddMissionProgress(m.type, m.Amount());
         missions.CheckMissions();
         Also(g.menuUI->achievements->Panel, "Collect", [&missions] {
           PersistenData::SetCoin(PersistenData::Coin() + missions.todayMissions[0].Reward());
         });
       }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    TearDown();
    SetUp();
    // Coins for power-ups only: the buy step has no weapon or outfit within reach.
    PersistenData::SetCoin(450);
    f.plant(*game, *scene);
    Visit(1, f.step);
    EXPECT_TRUE(Named(f.named)) << (tally.broken.empty() ? std::string("no rule reported broken") : tally.broken.front());
  }
}

}  // namespace
