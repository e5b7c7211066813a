/*
 * Shows the daily rewards as a row of tiles and passes the two claim buttons on to the DailyReward
 * rules. Create builds a tile per reward and records where the tiles and buttons rest; Present
 * opens the screen and starts TweenShow, which slides them up to those places one after another.
 * The claim buttons do not close the screen themselves: it closes when the rules raise
 * OnCollected.
 */
#include "ui/DailyRewardUI.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "progression/DailyReward.h"
#include "ui/DailyRewardPrefab.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kTileStep = 152;
constexpr float kDayDrop = 600;     // the day tiles rise this far into place
constexpr float kButtonDrop = 200;  // the buttons likewise

// Leaves `from` and `to` unset; TweenShow fills them in before it plays the tween. The slide
// ignores the time scale, so it also runs while game time is stopped.
engine::TweenPosition* Slide(engine::GameObject* go, float seconds) {
  auto* t = go->AddComponent<engine::TweenPosition>();
  t->duration = seconds;
  t->ignoreTimeScale = true;
  t->curve = engine::Curve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}});
  return t;
}
}  // namespace

DailyRewardUI* DailyRewardUI::Create(engine::UILayout& layout, engine::Transform* parent, DailyReward* rules) {
  const int d = ScreenKit::kScreenDepth + 5;  // over the menu's other screens: it comes up on its own
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Daily reward", parent, d);
  auto* ui = s.root->AddComponent<DailyRewardUI>();
  ui->Adopt(s);
  ui->rules = rules;
  // Without rules there are no day tiles, and the screen is just the title and the buttons.
  int days = rules ? static_cast<int>(rules->rewards.size()) : 0;
  ScreenKit::Frame(layout, {0, 0}, {kTileStep * static_cast<float>(days) + 60, 520}, d + 1, s.body);
  ScreenKit::Text(layout, {"Title", "", {0, 200}, 48, Palette::Gold, engine::Label::Alignment::Center, d + 2, true, true, 900},
                  "reward.title", s.body);
  for (int i = 0; i < days; ++i) {
    // Centres the row on zero: with 7 days the first tile is at (0 - 3) * 152 = -456 and the last
    // at 456.
    float x = (static_cast<float>(i) - static_cast<float>(days - 1) * 0.5f) * kTileStep;
    DailyRewardPrefab* tile = DailyRewardPrefab::Create(layout, s.body, x, d + 2);
    ui->rewardItems.push_back(tile);
    ui->DayTweener.push_back(Slide(tile->gameObject, 0.5f));
    // Recorded before any slide moves the tile; dayHome_ runs parallel to DayTweener, index by
    // index.
    ui->dayHome_.push_back(tile->transform->LocalPosition());
  }
  engine::Button* collect =
      ScreenKit::TextButton(layout, {"Collect", "bt", {-150, -180}, {260, 80}, "", 32, d + 2}, "reward.collect", s.body);
  collect->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Collect(); });
  engine::Button* twice =
      ScreenKit::TextButton(layout, {"Double", "bt_select", {150, -180}, {260, 80}, "", 32, d + 2}, "reward.double", s.body);
  layout.Sprite({"Video", "icon_video", {-100, 0}, {44, 44}, d + 4}, twice->transform);
  if (engine::Label* l = ScreenKit::ButtonLabel(twice)) {
    // Makes room for the video icon, which covers -122 to -78 across the button; a label 170 wide
    // centred on 22 starts at -63.
    l->transform->SetLocalPosition({22, 0, 0});
    l->maxWidth = 170;
  }
  twice->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->WatchAds(); });
  // This order is also the order in which the buttons slide in.
  for (engine::Button* b : {collect, twice}) {
    ui->ClaimButtonTweener.push_back(Slide(b->gameObject, 0.4f));
    ui->buttonHome_.push_back(b->transform->LocalPosition());
  }
  s.scope->firstFocus = collect;
  // Leaving without collecting keeps the day on offer for the next start.
  if (rules) ui->collected_ = rules->OnCollected.Subscribe([ui](int) { ui->Close(); });
  return ui;
}

void DailyRewardUI::OnDestroy() {
  // The subscription holds a plain pointer to this screen, so it must go before the screen does.
  // The rules therefore have to outlive the screen.
  if (rules) rules->OnCollected.Unsubscribe(collected_);
}

// Returns whether the screen came up, so the caller can tell if a reward was due.
bool DailyRewardUI::CheckToShowDailyReward() {
  if (!rules || !rules->CheckToShowDailyReward()) return false;
  Present();
  return true;
}

void DailyRewardUI::Present() {
  Open();
  // Stops a slide still under way, so that two runs do not move the same tiles.
  StopCoroutine(tweenShow_);
  tweenShow_ = StartCoroutine(TweenShow());
}

// Hiding the screen in mid-slide would leave tiles and buttons below their places. They are put
// back here, so that an opening that does not go through Present finds them at rest.
void DailyRewardUI::OnDisable() {
  MenuScreen::OnDisable();
  for (size_t i = 0; i < DayTweener.size(); ++i) DayTweener[i]->transform->SetLocalPosition(dayHome_[i]);
  for (size_t i = 0; i < ClaimButtonTweener.size(); ++i) ClaimButtonTweener[i]->transform->SetLocalPosition(buttonHome_[i]);
}

void DailyRewardUI::Refresh() {
  if (!rules) return;
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    DailyReward::DayState st = rules->StateOf(static_cast<int>(i));
    DailyRewardPrefab::State shown = st == DailyReward::DayState::Rewarded ? DailyRewardPrefab::State::Rewarded
                                     : st == DailyReward::DayState::Today  ? DailyRewardPrefab::State::Today
                                                                           : DailyRewardPrefab::State::Later;
    // The tiles are counted once in Create but the rewards are read afresh, so a list that has
    // become shorter gives 0. The day shown counts from 1.
    rewardItems[i]->SetItem(i < rules->rewards.size() ? rules->rewards[i] : 0, static_cast<int>(i) + 1, shown);
  }
}

void DailyRewardUI::Collect() {
  if (rules) rules->Collect();
}

void DailyRewardUI::WatchAds() {
  if (rules) rules->WatchAds();
}

// Moves everything to its starting place first, then releases the tiles 0.1 seconds apart and the
// buttons after a further pause. With 7 days the last tile starts at about 0.7 seconds, the
// buttons at 1.05 and 1.15, and all is at rest by about 1.55. The waits use real time to keep step
// with tweens that ignore the time scale.
engine::Coroutine DailyRewardUI::TweenShow() {
  auto arm = [](std::vector<engine::TweenPosition*>& tweens, const std::vector<Vector3>& homes, float drop) {
    for (size_t i = 0; i < tweens.size(); ++i) {
      // A tile resting at y 30 starts at 30 - 600 = -570.
      tweens[i]->from = homes[i] - Vector3{0, drop, 0};
      tweens[i]->to = homes[i];
      tweens[i]->ResetToBeginning();
    }
  };
  arm(DayTweener, dayHome_, kDayDrop);
  arm(ClaimButtonTweener, buttonHome_, kButtonDrop);
  for (engine::TweenPosition* t : DayTweener) {
    co_await engine::WaitForSecondsRealtime{0.1f};
    t->PlayForward();
  }
  co_await engine::WaitForSecondsRealtime{0.25f};
  for (engine::TweenPosition* t : ClaimButtonTweener) {
    co_await engine::WaitForSecondsRealtime{0.1f};
    t->PlayForward();
  }
}
