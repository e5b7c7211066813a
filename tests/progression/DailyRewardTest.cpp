#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "progression/DailyReward.h"
#include "progression/PersistenData.h"
#include "support/SceneFixture.h"
#include "FakeAds.h"

namespace {

using engine::Prefs;
using State = DailyReward::DayState;

class DailyRewardTest : public testing_support::SceneFixture {
 protected:
  const std::vector<int> rewards = {100, 200, 300, 500, 800};

  // The screen as it starts with the menu: it offers a reward when one is due.
  std::unique_ptr<DailyReward> Start() {
    auto r = std::make_unique<DailyReward>(rewards, &ads);
    r->CheckToShowDailyReward();
    return r;
  }

  std::vector<State> Tiles(const DailyReward& r) const {
    std::vector<State> tiles;
    for (size_t i = 0; i < rewards.size(); ++i) tiles.push_back(r.StateOf(static_cast<int>(i)));
    return tiles;
  }

  void NextDay() {
    today.day += 1;
    today.hour = 9;
  }

  testing_support::FakeAds ads;
};

TEST_F(DailyRewardTest, AFreshInstallOffersDayOneAtOnce) {
  auto r = Start();
  ASSERT_TRUE(r->Offered());
  EXPECT_EQ(r->rewardDay, 0);
  EXPECT_EQ(Tiles(*r), (std::vector<State>{State::Today, State::Later, State::Later, State::Later, State::Later}));
  EXPECT_EQ(r->Collect(), 100);
  EXPECT_EQ(PersistenData::Coin(), 100);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), "2026:3:7:0");
}

TEST_F(DailyRewardTest, OneDayOfTheCyclePerCalendarDayCountedByCollections) {
  for (int day = 0; day < 3; ++day) {
    auto r = Start();
    ASSERT_TRUE(r->Offered()) << day;
    EXPECT_EQ(r->rewardDay, day);
    r->Collect();
    EXPECT_FALSE(Start()->Offered()) << "a second start on the same day shows nothing";
    NextDay();
  }
  EXPECT_EQ(PersistenData::Coin(), 100 + 200 + 300);

  today.day += 5;  // days away neither reset nor skip the cycle
  auto r = Start();
  EXPECT_EQ(r->rewardDay, 3);
  EXPECT_EQ(Tiles(*r), (std::vector<State>{State::Rewarded, State::Rewarded, State::Rewarded, State::Today, State::Later}));

  // Left without collecting: nothing is stored and the same day is offered next time.
  r.reset();
  EXPECT_EQ(Start()->rewardDay, 3);
}

TEST_F(DailyRewardTest, AfterTheLastDayTheCycleStartsAgain) {
  Prefs::SetString("DailyRewardDay", "2026:3:6:4");
  auto r = Start();
  EXPECT_EQ(r->rewardDay, 0);
  EXPECT_EQ(Tiles(*r), (std::vector<State>{State::Today, State::Later, State::Later, State::Later, State::Later}));
  EXPECT_EQ(r->Collect(), 100);
}

TEST_F(DailyRewardTest, AClockSetBackOffersNothingUntilTheDatePassesTheStoredOne) {
  Prefs::SetString("DailyRewardDay", "2026:3:9:1");
  EXPECT_FALSE(Start()->Offered());
  today.day = 9;
  EXPECT_FALSE(Start()->Offered());
  today.day = 10;
  today.hour = 0;
  EXPECT_EQ(Start()->rewardDay, 2);
}

TEST_F(DailyRewardTest, TheAdDoublesTheOfferedDayAndStoresTheSameRecord) {
  Prefs::SetString("DailyRewardDay", "2026:3:6:2");
  PersistenData::SetCoin(50);
  auto r = Start();
  ASSERT_TRUE(r->WatchAds());
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(PersistenData::Coin(), 50) << "nothing is paid before the ad has been watched";
  ads.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 50 + 2 * 500);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), "2026:3:7:3");
  EXPECT_FALSE(r->Offered());
  EXPECT_EQ(r->Collect(), 0) << "already collected";
  EXPECT_EQ(PersistenData::Coin(), 1050);
}

TEST_F(DailyRewardTest, AnAdNotWatchedToTheEndOrNotThereLeavesThePlainCollection) {
  auto r = Start();
  ads.ready = false;
  EXPECT_FALSE(r->WatchAds());
  EXPECT_EQ(ads.shown, 0);
  ads.ready = true;
  ASSERT_TRUE(r->WatchAds());
  ads.Finish(false);
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_TRUE(r->Offered());
  EXPECT_EQ(r->Collect(), 100);
  EXPECT_EQ(PersistenData::Coin(), 100);
}

TEST_F(DailyRewardTest, ACollectionIsPaidOnceWhateverComesAfterIt) {
  auto r = Start();
  ASSERT_TRUE(r->WatchAds());
  // The player taps the plain collection while the ad plays; the ad then completes.
  EXPECT_EQ(r->Collect(), 100);
  ads.Finish(true);
  EXPECT_EQ(r->Collect(), 0);
  EXPECT_EQ(r->CollectX2(), 0);
  // A second screen on the same day (a restart) finds nothing to pay either.
  auto again = std::make_unique<DailyReward>(rewards, &ads);
  again->Show(0);
  EXPECT_EQ(again->Collect(), 0);
  EXPECT_EQ(PersistenData::Coin(), 100);
}

TEST_F(DailyRewardTest, ItsAdMarkerIsOnlyItsOwn) {
  auto r = Start();
  // Another flow's ad of the same door completes: not asked for by the reward, so not paid.
  ASSERT_TRUE(ads.Claim());
  ads.Show();
  ads.Finish(true);
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_TRUE(r->Offered());
}

}  // namespace
