#pragma once

#include <vector>

#include "engine/core/Event.h"

class RewardedAds;

// The daily reward's rules: once per calendar day (by the local date) the next day of the cycle is
// offered; it is collected plainly or doubled by a rewarded ad. Days are counted by collections,
// not by the calendar: a day without a visit neither resets nor skips the cycle. The record is one
// store entry ("DailyRewardDay": date of the last collection and the day collected).
class DailyReward {
 public:
  // How a day's tile reads on the reward screen.
  enum class DayState {
    Rewarded,  // collected earlier in this cycle
    Today,     // the day on offer
    Later,     // still to come
  };

  // `ads` may be null (no doubling) and must outlive this object.
  DailyReward(std::vector<int> rewards, RewardedAds* ads);
  ~DailyReward();
  DailyReward(const DailyReward&) = delete;
  DailyReward& operator=(const DailyReward&) = delete;

  std::vector<int> rewards;  // coins for day 1, day 2, ...; the cycle's length
  int rewardDay = 0;         // index of the day offered now
  int indexDailyReward = 0;  // rewarded-ad request marker: 1 while a doubling ad was asked for

  // Today is later than the last collection's date.
  bool IsDue() const;
  // Offers the next day of the cycle when a reward is due; true when it did. What the screen runs
  // when it starts.
  bool CheckToShowDailyReward();
  // Offers day index `day`; past the end of the cycle it starts again at day 0.
  void Show(int day);
  bool Offered() const { return offered_; }
  DayState StateOf(int dayIndex) const;
  int OfferedCoins() const;

  // Pays the day on offer once and stores it; the payment is on disk when this returns. The coins
  // paid, 0 when nothing was on offer or it was collected already.
  int Collect();
  // Asks for a rewarded ad that doubles the day on offer; false (and nothing asked) without one.
  bool WatchAds();
  // The doubled collection, run by the ad's completion.
  int CollectX2();

  // Raised with the coins paid, after the store has committed: the screen hides its panel.
  engine::Event<int> OnCollected;

 private:
  int Pay(int coins);
  void OnAdCompleted();

  RewardedAds* ads_;
  engine::EventToken completedToken_, skippedToken_;
  bool offered_ = false;
};
