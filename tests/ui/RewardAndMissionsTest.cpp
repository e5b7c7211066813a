/*
 * Checks what the daily reward and the daily missions pay, and that neither pays twice. The reward
 * tests work on the screen that opens at the start and move the fixture's date to reach the next
 * day. The missions test finishes a mission through its controller, then follows it from the
 * menu's marker to its row and the coins. Scripted ads decide whether doubling the reward
 * succeeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "progression/DailyMissionController.h"
#include "engine/widgets/UISprite.h"
#include "progression/DailyReward.h"
#include "services/DesktopAdNetworkSdk.h"
#include "ui/DailyMissionPrefab.h"
#include "ui/DailyMissionUI.h"
#include "ui/DailyRewardPrefab.h"
#include "ui/DailyRewardUI.h"

namespace {

class RewardAndMissionsTest : public MenuFixture {
 protected:
  // Leaves the reward open, unlike the other menu tests, because most tests here act on it. With
  // the desktop network empty, the scripted ads alone decide whether an ad can be watched.
  void SetUp() override {
    MenuFixture::SetUp();
    if (auto* sdk = scene->FindObjectOfType<DesktopAdNetworkSdk>()) sdk->fill = 0;
  }
  DailyRewardUI* Reward() { return Menu()->dailyReward; }
  std::string Amount(int day) { return Text(Reward()->rewardItems[static_cast<size_t>(day)]->lbAmount); }
  bool Lit(int day) { return Reward()->rewardItems[static_cast<size_t>(day)]->spriteBG->gameObject->ActiveSelf(); }
  // Moves the date on by one and asks for the reward again, as happens on a new day. Only the day
  // number changes, so the month does not roll over.
  void NextDay() {
    today.day += 1;
    Reward()->CheckToShowDailyReward();
    Seconds(1.5f);  // the tiles and buttons have slid in
  }
};

TEST_F(RewardAndMissionsTest, CollectingPaysTheDayOnceAndTheNextDayOffersTheNext) {
  ASSERT_TRUE(Reward()->IsOpen());
  // Waits for the tiles and buttons to slide in, since a tap goes to where a button is at that
  // moment.
  Seconds(1.5f);
  EXPECT_TRUE(Lit(0));
  EXPECT_EQ(Amount(0), "+200");
  for (int d = 0; d < 7; ++d) EXPECT_NE(Amount(d), "Rewarded");
  Tap("Collect", Reward()->Panel);
  EXPECT_EQ(PersistenData::Coin(), 200);
  EXPECT_FALSE(Reward()->IsOpen());
  // Progress counts from zero, so it is 0 once the first day has been collected.
  EXPECT_EQ(PersistenData::DailyRewardProgress(), 0);
  EXPECT_TRUE(MenuButtonsShown());
  Reward()->CheckToShowDailyReward();
  EXPECT_FALSE(Reward()->IsOpen()) << "once a day";
  NextDay();
  ASSERT_TRUE(Reward()->IsOpen());
  EXPECT_EQ(Amount(0), "Rewarded");
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(0));
  Tap("Collect", Reward()->Panel);
  // The first day's 200 and the second day's 300.
  EXPECT_EQ(PersistenData::Coin(), 500);
}

TEST_F(RewardAndMissionsTest, TheAdDoublesTheDayAndWithoutOneOnlyThePlainCollectPays) {
  Seconds(1.5f);
  // Three tries in order: no ad, an ad closed early, an ad watched to its end. The first two must
  // leave the screen open, or the next tap would have no button to land on.
  ads.rewardedReady = false;
  Tap("Double", Reward()->Panel);
  EXPECT_TRUE(Reward()->IsOpen());
  EXPECT_EQ(PersistenData::Coin(), 0);
  ads.rewardedReady = true;
  ads.rewardedEnding = ScriptedAdProvider::Ending::Skip;
  Tap("Double", Reward()->Panel);
  EXPECT_TRUE(Reward()->IsOpen()) << "an ad closed early pays nothing";
  EXPECT_EQ(PersistenData::Coin(), 0);
  ads.rewardedEnding = ScriptedAdProvider::Ending::Complete;
  Tap("Double", Reward()->Panel);
  // Twice the first day's 200, paid in one go with no separate plain payment.
  EXPECT_EQ(PersistenData::Coin(), 400);
  EXPECT_FALSE(Reward()->IsOpen());
  EXPECT_EQ(PersistenData::DailyRewardProgress(), 0);
}

TEST_F(RewardAndMissionsTest, ADoneMissionLightsTheMarkerAndPaysOnceOnItsRow) {
  CloseReward();
  DailyMissionController* missions = game->dailyMission;
  ASSERT_GE(missions->todayMissions.size(), 2u);
  const Mission& first = missions->todayMissions[0];
  EXPECT_FALSE(Menu()->missionMarker->ActiveSelf());
  // Adds the whole target at once, which finishes the mission without playing a match.
  missions->AddMissionProgress(first.type, first.Amount());
  // Goes through the menu's loading again, after which the marker is expected to show.
  game->LoadMenu(false);
  Seconds(0.5f);
  EXPECT_TRUE(Menu()->missionMarker->ActiveInHierarchy()) << "the marker shows on the menu";
  Tap("Missions", Menu()->outmenu);
  DailyMissionUI* ui = Menu()->achievements;
  ASSERT_TRUE(ui->IsOpen());
  // Rows follow the order of today's missions: row 0 is the finished one and row 1 has no progress
  // yet.
  DailyMissionPrefab* done = ui->items[0];
  DailyMissionPrefab* open = ui->items[1];
  EXPECT_EQ(Text(done->missionProgress), "Collect Reward");
  EXPECT_EQ(Text(done->missionReward), std::to_string(first.Reward()));
  const Mission& second = missions->todayMissions[1];
  // Compares the raw text, colour marks included: the progress of 0 in its own colour, then the
  // target as a whole number.
  EXPECT_EQ(Text(open->missionProgress),
            "[FF0000FF]0[-][ffffff]/" + std::to_string(static_cast<int>(second.Amount())) + "[-]");
  EXPECT_FALSE(open->sprButton->ColliderEnabled());
  Tap(done->sprButton);
  EXPECT_EQ(PersistenData::Coin(), first.Reward());
  EXPECT_EQ(Text(done->missionProgress), "Collected");
  EXPECT_FALSE(done->sprButton->ColliderEnabled());
  // The row's button no longer takes touches, so this tap must not pay a second time.
  Tap(done->sprButton);
  EXPECT_EQ(PersistenData::Coin(), first.Reward()) << "paid once";
  Key(SDL_SCANCODE_ESCAPE);
  Seconds(0.5f);
  EXPECT_FALSE(Menu()->missionMarker->ActiveInHierarchy());
}

}  // namespace
