#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "ui/MenuScreen.h"

class DailyReward;
class DailyRewardPrefab;
namespace engine {
class Transform;
class TweenPosition;
class UILayout;
}  // namespace engine

// The daily reward: the days of the cycle, today's lit, collected plainly or doubled by a
// rewarded ad. It shows itself when the game starts and a reward is due.
class DailyRewardUI : public MenuScreen {
 public:
  static DailyRewardUI* Create(engine::UILayout& layout, engine::Transform* parent, DailyReward* rules);

  DailyReward* rules = nullptr;
  std::vector<DailyRewardPrefab*> rewardItems;
  std::vector<engine::TweenPosition*> DayTweener;
  std::vector<engine::TweenPosition*> ClaimButtonTweener;

  // Shows the screen when a reward is due; true when it did.
  bool CheckToShowDailyReward();
  // Opens the screen with its tiles and buttons sliding in.
  void Present();
  void Collect();
  void WatchAds();
  void Refresh() override;

  void OnDestroy() override;
  // A slide cut short by closing leaves nothing out of place for the next opening.
  void OnDisable() override;

 private:
  engine::Coroutine TweenShow();
  engine::CoroutineHandle tweenShow_;
  engine::EventToken collected_;
  std::vector<engine::Vector3> dayHome_, buttonHome_;
};
