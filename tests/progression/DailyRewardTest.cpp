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

// One start under a clock set decades ahead (a clock reset after a flat battery) must not hold
// the reward back until that year: a stored day more than two days ahead is taken as today, so
// nothing is paid for it and the next real day pays the next day of the cycle. Up to two days
// ahead (time zones, travel) the stored day is held to.
TEST_F(DailyRewardTest, AClockOnceSetFarAheadLocksNoOneOutButTwoDaysAheadAreHeldTo) {
  const struct {
    engine::LocalDate day;
    int paid;            // coins collected at this start, 0: nothing offered
    const char* stored;  // "DailyRewardDay" after it
  } starts[] = {{{2027, 1, 3, 10, 0, 0}, 100, "2027:1:3:0"},
                {{2099, 6, 1, 10, 0, 0}, 200, "2099:6:1:1"},
                {{2027, 1, 4, 10, 0, 0}, 0, "2027:1:4:1"},
                {{2027, 1, 5, 10, 0, 0}, 300, "2027:1:5:2"},
                // A day collected two days "ahead" (a clock running ahead of the next time zone):
                {{2027, 1, 7, 10, 0, 0}, 500, "2027:1:7:3"},
                {{2027, 1, 5, 10, 0, 0}, 0, "2027:1:7:3"},
                {{2027, 1, 7, 23, 0, 0}, 0, "2027:1:7:3"},
                {{2027, 1, 8, 0, 0, 0}, 800, "2027:1:8:4"}};
  for (const auto& start : starts) {
    today = start.day;
    SCOPED_TRACE(std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day));
    int coins = PersistenData::Coin();
    auto r = Start();
    EXPECT_EQ(r->Offered(), start.paid > 0);
    if (r->Offered()) r->Collect();
    EXPECT_EQ(PersistenData::Coin() - coins, start.paid);
    EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), start.stored);
  }
}

// The day written and the day read agree for every year a clock can give: years past 9999 are
// taken as its last day on both sides, so the reward is not collectable at every start.
TEST_F(DailyRewardTest, YearsPastTheLastWrittenOneReadBackAsWritten) {
  today = {12000, 5, 1, 10, 0, 0};
  auto r = Start();
  ASSERT_TRUE(r->Offered());
  EXPECT_EQ(r->Collect(), 100);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), "9999:12:31:0");
  EXPECT_EQ(PersistenData::DailyRewardDay(), (engine::LocalDate{9999, 12, 31, 0, 0, 0}));
  today = {12000, 5, 2, 10, 0, 0};
  EXPECT_FALSE(Start()->Offered()) << "the reward came again the next start";
  today = {2027, 1, 4, 10, 0, 0};  // the clock mended: taken as today, paid the day after
  EXPECT_FALSE(Start()->Offered());
  today = {2027, 1, 5, 10, 0, 0};
  EXPECT_EQ(Start()->rewardDay, 1);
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
