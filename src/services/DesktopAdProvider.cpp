/*
 * Offers rewarded advertisements to AdService by way of a DesktopAdOverlay. ShowRewarded announces
 * the overlay and opens it; the callback given to it later announces that it is gone and reports
 * the reward as completed or skipped.
 */
#include "services/DesktopAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/UILayout.h"
#include "services/AdService.h"
#include "services/DesktopAdOverlay.h"

namespace {
const char* const kNetwork = "desktop";
}  // namespace

DesktopAdProvider* DesktopAdProvider::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* holder = layout.Node("Ads", {0, 0}, uiRoot);
  auto* ads = holder->AddComponent<DesktopAdProvider>();
  ads->overlay_ = DesktopAdOverlay::Create(layout, &holder->transform, "Rewarded ad", "weapon_golden_gun",
                                           "Tumbra Gold: every gun, no waiting!");
  // Registered after overlay_ is set, because IsRewardedReady and ShowRewarded use it without a
  // null check.
  AdService::SetProvider(ads);
  return ads;
}

bool DesktopAdProvider::Showing() const { return overlay_->Showing(); }

// One full-screen advertisement at a time, whichever network shows it.
bool DesktopAdProvider::IsRewardedReady() { return !Showing() && !AdService::AdOverlayShowing(); }

// Call it only while IsRewardedReady is true: Open replaces the callback of an ad still showing,
// whose outcome would then go unreported.
void DesktopAdProvider::ShowRewarded() {
  AdService::OnOverlay(true);
  overlay_->Open(true, rewardedSeconds, [](bool watched) {
    // The card is already hidden here, and AdService hears that the overlay is gone before it
    // hears the outcome.
    AdService::OnOverlay(false);
    if (watched) {
      AdService::OnRewardedCompleted(kNetwork, "rewarded");
    } else {
      AdService::OnRewardedSkipped();
    }
  });
}

void DesktopAdProvider::Close() { overlay_->Close(); }
