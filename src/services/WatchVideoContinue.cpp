/*
 * Builds the respawn offer's widgets in code and runs its countdown. ShowPanel restarts the clock,
 * Update drains it into the number and the bar, and reaching zero takes the same path as a press
 * of "No thanks": OnGiveUp, then HidePanel. timeTotal must be set above zero before the offer is
 * shown, because the bar's fill divides by it.
 */
#include "services/WatchVideoContinue.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"

using engine::Color;
using engine::Vector2;

namespace {
constexpr Vector2 kPanelSize{560, 400};
constexpr Vector2 kBar{0, 20};
constexpr Vector2 kBarSize{400, 26};
}  // namespace

WatchVideoContinue* WatchVideoContinue::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  // The component sits on the holder rather than on the panel, so switching the panel off leaves
  // the component's own object active.
  engine::GameObject* holder = layout.Node("Respawn offer", {0, 0}, uiRoot);
  auto* offer = holder->AddComponent<WatchVideoContinue>();
  offer->panel = layout.Node("Panel", {0, 0}, &holder->transform);
  engine::Transform* p = &offer->panel->transform;
  layout.Sprite({"Back", "panel_dark", {0, 0}, kPanelSize, 50, Color::White(), 24}, p);
  layout.Text({"Title", "Continue?", {0, 158}, 56, Palette::Cream, engine::Label::Alignment::Center, 51, true}, p);
  offer->lbCause = layout.Text({"Cause", "", {0, 112}, 26, Color::White(), engine::Label::Alignment::Center, 51, true, true,
                                kPanelSize.x - 40},
                               p);
  offer->lbTimeCount = layout.Text({"Count", "10", {0, 70}, 48, Color::White(), engine::Label::Alignment::Center, 51, true}, p);
  layout.Sprite({"Bar back", "bar_bg", kBar, kBarSize, 51, Color::White(), 6}, p);
  offer->sprBar = layout.Sprite({"Bar", "bar_fill", kBar, kBarSize, 52, Palette::Gold}, p);
  offer->sprBar->type = engine::UISprite::Type::Filled;
  engine::Button* watch = layout.MakeButton({"Watch", "bt", {0, -70}, {320, 90}, "Watch ad to revive", 26, 52}, p);
  watch->onClick.Subscribe([offer](const engine::TouchEvent&) { offer->WatchAdsToRevive(); });
  engine::Button* no = layout.MakeButton({"No thanks", "bt_select", {0, -160}, {220, 64}, "No thanks", 24, 52}, p);
  no->onClick.Subscribe([offer](const engine::TouchEvent&) { offer->NoThanks(); });
  offer->nothanksbutton = no->gameObject;
  offer->panelTween = offer->panel->AddComponent<engine::TweenScale>();
  offer->panelTween->from = {0.7f, 0.7f, 1};
  offer->panelTween->to = {1, 1, 1};
  offer->panelTween->duration = 0.2f;
  offer->panel->SetActive(false);
  return offer;
}

void WatchVideoContinue::ShowPanel(const std::string& cause) {
  lbCause->SetText(cause);
  panel->SetActive(true);
  panelTween->ResetToBeginning();
  panelTween->PlayForward();
  nothanksbutton->SetActive(false);
  timeToCount = timeTotal;
  counting = true;
}

void WatchVideoContinue::HidePanel() {
  // Stops Update from counting, so a hidden offer cannot run out and raise OnGiveUp.
  counting = false;
  if (panel) panel->SetActive(false);
}

// The event goes out before the advertisement starts, so its listener is told before a reward can
// arrive. AdNetworkManager is the fallback; with neither ready nothing is raised and the countdown
// runs on.
void WatchVideoContinue::WatchAdsToRevive() {
  if (AdService::IsRewardedAdReady()) {
    OnWatchRequested.Raise();
    AdService::ShowRewardedAd();
  } else if (AdNetworkManager* net = AdNetworkManager::instance(); net && net->IsLoadedVideo()) {
    OnWatchRequested.Raise();
    net->ShowRewardVideo();
  }
}

void WatchVideoContinue::NoThanks() {
  // Listeners run while the panel is still up; it is hidden after them.
  OnGiveUp.Raise();
  HidePanel();
}

void WatchVideoContinue::Update() {
  if (!counting) return;
  timeToCount -= engine::Time::DeltaTime();
  // The cast drops the fraction: 9.98 shows 9, and the last second shows 0.
  lbTimeCount->SetText(std::to_string(static_cast<int>(timeToCount)));
  sprBar->fillAmount = timeToCount / timeTotal;
  if (timeToCount <= noThanksLeft) nothanksbutton->SetActive(true);
  if (timeToCount <= 0) {
    // Cleared before OnGiveUp is raised, so a listener finds the count already over.
    counting = false;
    NoThanks();
  }
}
