#include "services/DesktopAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"

using engine::Color;

namespace {
constexpr int kDepth = 200;  // above every screen
constexpr engine::Vector2 kCardSize{620, 360};
constexpr float kCardMargin = 44;  // kept free between the card's texts and its edges
constexpr float kTextWidth = kCardSize.x - 2 * kCardMargin;
}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Create(engine::UILayout& layout, engine::Transform* parent, const std::string& name,
                                           const std::string& art, const std::string& pitch) {
  engine::GameObject* holder = layout.Node(name, {0, 0}, parent);
  auto* ad = holder->AddComponent<DesktopAdOverlay>();
  ad->card_ = layout.Node("Advertisement", {0, 0}, &holder->transform);
  engine::Transform* o = &ad->card_->transform;
  // A full-screen blocker: touches meant for the game under the advertisement stop here.
  layout.MakeButton({"Shade", "white", {0, 0}, {1400, 800}, "", 10, kDepth, Palette::Shade}, o);
  layout.Text({"Tag", "Advertisement", {0, 300}, 26, Color::White(), engine::Label::Alignment::Center, kDepth + 1}, o);
  layout.Sprite({"Card", "panel", {0, 20}, kCardSize, kDepth + 1, Color::White(), 24}, o);
  layout.Sprite({"Art", art, {0, 80}, {300, 150}, kDepth + 2}, o);
  layout.Text({"Pitch", pitch, {0, -40}, 30, Palette::Ink, engine::Label::Alignment::Center, kDepth + 2, true, false, kTextWidth},
              o);
  ad->countdown_ = layout.Text(
      {"Countdown", "", {0, -110}, 28, Palette::Ink, engine::Label::Alignment::Center, kDepth + 2, false, false, kTextWidth}, o);
  engine::Button* close = layout.MakeButton({"Close", "bt_round", {560, 300}, {84, 84}, "X", 34, kDepth + 3}, o);
  close->onClick.Subscribe([ad](const engine::TouchEvent&) { ad->Close(); });
  ad->closeLabel_ = close->gameObject->transform.Find("Label")->gameObject->GetComponent<engine::Label>();
  ad->card_->SetActive(false);
  return ad;
}

// card_ is null until Create has set it; Update and Close then do nothing.
bool DesktopAdOverlay::Showing() const { return card_ && card_->ActiveSelf(); }

void DesktopAdOverlay::Open(bool rewarded, float seconds, Closed onClosed) {
  rewarded_ = rewarded;
  length_ = seconds;
  left_ = seconds;
  onClosed_ = std::move(onClosed);
  card_->SetActive(true);
  // Fills in the countdown and the close button's colour at once, so the card doesn't appear with
  // the texts of the last ad.
  Update();
}

void DesktopAdOverlay::Update() {
  if (!Showing()) return;
  // Unscaled time keeps the countdown running while the game is paused, and the clamp makes zero
  // the exact mark of a finished countdown.
  left_ = std::max(0.0f, left_ - engine::Time::UnscaledDeltaTime());
  // Rounded up, so 2.3 s left reads 3 and 0.2 s left still reads 1; a 0 is not displayed, since
  // the text changes once left_ reaches zero.
  int seconds = static_cast<int>(std::ceil(left_));
  if (left_ > 0) {
    countdown_->SetText((rewarded_ ? "Reward in " : "Close in ") + std::to_string(seconds) + " s");
  } else {
    countdown_->SetText(rewarded_ ? Palette::Markup(PaletteHex::kGold) + "Reward earned![-] Close to collect."
                                  : "You may close the ad.");
  }
  closeLabel_->color = left_ > 0 ? Palette::Cream.WithAlpha(0.5f) : Palette::Gold;
}

void DesktopAdOverlay::Close() {
  // With 2 s left an interstitial ignores the call, while a rewarded ad closes and reports watched
  // as false.
  if (!Showing() || (!rewarded_ && left_ > 0)) return;
  card_->SetActive(false);
  // Taken out first: the handler may open the next ad on this overlay.
  Closed done = std::exchange(onClosed_, {});
  if (done) done(left_ <= 0);
}
