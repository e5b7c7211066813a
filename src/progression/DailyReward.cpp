#include "progression/DailyReward.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "progression/RewardedAds.h"

DailyReward::DailyReward(std::vector<int> rewards, RewardedAds* ads) : rewards(std::move(rewards)), ads_(ads) {
  if (!ads_) return;
  // The ad events do not say who asked, so the handlers go by indexDailyReward. They capture this,
  // which is why the destructor must unsubscribe them.
  completedToken_ = ads_->OnCompleted.Subscribe([this] { OnAdCompleted(); });
  skippedToken_ = ads_->OnSkipped.Subscribe([this] { indexDailyReward = 0; });
}

DailyReward::~DailyReward() {
  if (!ads_) return;
  ads_->OnCompleted.Unsubscribe(completedToken_);
  ads_->OnSkipped.Unsubscribe(skippedToken_);
}

bool DailyReward::IsDue() const {
  return engine::Clock::DaysBetween(PersistenData::DailyRewardDay(), engine::Clock::Today()) > 0;
}

bool DailyReward::CheckToShowDailyReward() {
  // A collection dated far ahead was made under a wrong clock: it counts as today's, so nothing
  // is paid now and the next real day pays as usual.
  if (PersistenData::LiesTooFarAhead(PersistenData::DailyRewardDay(), engine::Clock::Today())) {
    engine::Log::Info("The daily reward was last collected on a day far ahead of today; taking that day as today");
    PersistenData::SaveRewardProgress(PersistenData::DailyRewardProgress());
  }
  if (!IsDue()) return false;
  Show(PersistenData::DailyRewardProgress() + 1);
  return true;
}

void DailyReward::Show(int day) {
  // With 7 rewards, a stored progress of 6 asks for day 7, which falls back to index 0. An empty
  // list offers nothing, which keeps OfferedCoins from indexing it.
  rewardDay = day >= 0 && day < static_cast<int>(rewards.size()) ? day : 0;
  offered_ = !rewards.empty();
}

DailyReward::DayState DailyReward::StateOf(int dayIndex) const {
  if (dayIndex < rewardDay) return DayState::Rewarded;
  return dayIndex == rewardDay ? DayState::Today : DayState::Later;
}

int DailyReward::OfferedCoins() const { return offered_ ? rewards[static_cast<size_t>(rewardDay)] : 0; }

int DailyReward::Collect() { return Pay(OfferedCoins()); }

bool DailyReward::WatchAds() {
  if (!offered_ || !ads_ || !ads_->Claim()) return false;
  // Set before Show, so a completion raised from inside that call would already find the request.
  indexDailyReward = 1;
  ads_->Show();
  return true;
}

int DailyReward::CollectX2() { return Pay(PersistenData::SaturatingAdd(OfferedCoins(), OfferedCoins())); }

void DailyReward::OnAdCompleted() {
  if (indexDailyReward != 1) return;
  indexDailyReward = 0;
  CollectX2();
}

int DailyReward::Pay(int coins) {
  // Offered and still due: a second tap, or an ad finishing after a plain collection, finds the
  // day collected in the store and pays nothing.
  if (!offered_ || !IsDue()) return 0;
  offered_ = false;
  PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), coins));
  PersistenData::SaveRewardProgress(rewardDay);
  // Coins and record in one durable commit, before the screen shows the day as collected.
  engine::Prefs::Commit();
  OnCollected.Raise(coins);
  return coins;
}
