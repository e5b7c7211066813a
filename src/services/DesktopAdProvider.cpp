#include "services/DesktopAdProvider.h"

#include <cmath>

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "services/AdService.h"

using engine::Color;

namespace {
constexpr int kDepth = 200;  // above every screen
const char* const kNetwork = "desktop";
}  // namespace

DesktopAdProvider* DesktopAdProvider::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* holder = layout.Node("Ads", {0, 0}, uiRoot);
  auto* ads = holder->AddComponent<DesktopAdProvider>();
  ads->overlay_ = layout.Node("Advertisement", {0, 0}, &holder->transform);
  engine::Transform* o = &ads->overlay_->transform;
  // A full-screen blocker: touches meant for the game under the advertisement stop here.
  layout.MakeButton({"Shade", "white", {0, 0}, {1400, 800}, "", 10, kDepth, Palette::Shade}, o);
  layout.Text({"Tag", "Advertisement", {0, 300}, 26, Color::White(), engine::Label::Alignment::Center, kDepth + 1}, o);
  layout.Sprite({"Card", "panel", {0, 20}, {620, 360}, kDepth + 1, Color::White(), 24}, o);
  layout.Sprite({"Art", "weapon_golden_gun", {0, 80}, {300, 150}, kDepth + 2}, o);
  layout.Text({"Pitch", "Tumbra Gold: every gun, no waiting!", {0, -40}, 30, Palette::Ink,
               engine::Label::Alignment::Center, kDepth + 2, true},
              o);
  ads->countdown_ = layout.Text({"Countdown", "", {0, -110}, 28, Palette::Ink,
                                 engine::Label::Alignment::Center, kDepth + 2},
                                o);
  engine::Button* close = layout.MakeButton({"Close", "bt_round", {560, 300}, {84, 84}, "X", 34, kDepth + 3}, o);
  close->onClick.Subscribe([ads](const engine::TouchEvent&) { ads->Close(); });
  ads->closeLabel_ = close->gameObject->transform.Find("Label")->gameObject->GetComponent<engine::Label>();
  ads->overlay_->SetActive(false);
  AdService::SetProvider(ads);
  return ads;
}

bool DesktopAdProvider::Showing() const { return overlay_ && overlay_->ActiveSelf(); }

void DesktopAdProvider::Open(bool rewarded) {
  rewarded_ = rewarded;
  left_ = rewarded ? rewardedSeconds : interstitialSeconds;
  overlay_->SetActive(true);
  AdService::OnOverlay(true);
  Update();
}

void DesktopAdProvider::Update() {
  if (!Showing()) return;
  left_ = std::max(0.0f, left_ - engine::Time::UnscaledDeltaTime());
  int seconds = static_cast<int>(std::ceil(left_));
  if (left_ > 0) {
    countdown_->SetText(rewarded_ ? "Reward in " + std::to_string(seconds) + " s" : "Close in " + std::to_string(seconds) + " s");
  } else {
    countdown_->SetText(rewarded_ ? Palette::Markup(PaletteHex::kGold) + "Reward earned![-] Close to collect."
                                  : "You may close the ad.");
  }
  closeLabel_->color = left_ > 0 ? Palette::Cream.WithAlpha(0.5f) : Palette::Gold;
}

void DesktopAdProvider::Close() {
  if (!Showing()) return;
  overlay_->SetActive(false);
  AdService::OnOverlay(false);
  if (!rewarded_) return;
  if (left_ <= 0) {
    AdService::OnRewardedCompleted(kNetwork, "rewarded");
  } else {
    AdService::OnRewardedSkipped();
  }
}
