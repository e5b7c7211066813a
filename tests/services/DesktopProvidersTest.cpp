/*
 * Exercises the desktop providers that stand in for an ad network and a store by drawing their own
 * overlay and purchase dialog. Requests enter through AdService and PurchaseService, the test
 * plays the user by closing the ad or answering the dialog, and the outcome comes back through the
 * services' static events, which the fixture counts or logs.
 */
#include <gtest/gtest.h>

#include "art/Palette.h"
#include "engine/core/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextMarkup.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UIRoot.h"
#include "services/AdService.h"
#include "services/DesktopAdProvider.h"
#include "services/DesktopStoreProvider.h"
#include "services/PurchaseService.h"
#include "support/SceneFixture.h"

namespace {

class DesktopProvidersTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    root = scene->CreateObject("UI");
    root->AddComponent<engine::UIRoot>();
    engine::UILayout layout(*scene);
    // Nothing here registers the providers with their services, so the tests depend on Create
    // having done it.
    ads = DesktopAdProvider::Create(layout, &root->transform);
    store = DesktopStoreProvider::Create(layout, &root->transform);
    completed = AdService::RewardedAdCompleted.Subscribe([this](const std::string&, const std::string&) { ++rewards; });
    skipped = AdService::RewardedAdSkipped.Subscribe([this] { ++skips; });
    // Both outcomes go into one list, marked + or -, so a test can check their order as well as
    // their number.
    bought = PurchaseService::PurchaseCompleted.Subscribe([this](const Product& p) { purchases.push_back("+" + p.Name); });
    failed = PurchaseService::PurchaseFailed.Subscribe([this](const Product& p) { purchases.push_back("-" + p.Name); });
  }
  // The handlers capture the fixture and the events are static, so they are removed before the
  // scene and its providers go.
  void TearDown() override {
    AdService::RewardedAdCompleted.Unsubscribe(completed);
    AdService::RewardedAdSkipped.Unsubscribe(skipped);
    PurchaseService::PurchaseCompleted.Unsubscribe(bought);
    PurchaseService::PurchaseFailed.Unsubscribe(failed);
    scene->DestroyAllImmediate();
    SceneFixture::TearDown();
  }
  engine::GameObject* root = nullptr;
  DesktopAdProvider* ads = nullptr;
  DesktopStoreProvider* store = nullptr;
  engine::EventToken completed, skipped, bought, failed;
  int rewards = 0, skips = 0;
  std::vector<std::string> purchases;
};

TEST_F(DesktopProvidersTest, RewardedAdPaysOnlyWhenWatchedToTheEndEvenWhilePaused) {
  ASSERT_TRUE(AdService::IsRewardedAdReady());
  AdService::ShowRewardedAd();
  EXPECT_TRUE(ads->Showing());
  EXPECT_FALSE(AdService::IsRewardedAdReady()) << "one advertisement at a time";
  // Shorter than the countdown. A rewarded ad may be closed early, at the cost of the reward.
  Seconds(2);
  ads->Close();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(skips, 1);

  engine::Time::SetTimeScale(0);  // the countdown runs in real time
  AdService::ShowRewardedAd();
  Seconds(ads->rewardedSeconds + 0.1f);
  ads->Close();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(skips, 1);
  EXPECT_FALSE(ads->Showing());
}

// The overlay's line once the reward is earned: its mark-up must parse, or the player reads the
// colour code itself.
TEST_F(DesktopProvidersTest, AWatchedRewardedAdSaysSoInThePalettesGold) {
  AdService::ShowRewardedAd();
  Seconds(ads->rewardedSeconds + 0.1f);
  engine::Label* line = nullptr;
  for (engine::Label* l : root->GetComponentsInChildren<engine::Label>()) {
    // Found by object name, since the overlay has other texts and the wording is what is being
    // tested.
    if (l->gameObject->name == "Countdown") line = l;
  }
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(engine::TextMarkup::Strip(line->text), "Reward earned! Close to collect.");
  std::vector<engine::TextMarkup::Run> runs = engine::TextMarkup::Parse(line->text);
  ASSERT_FALSE(runs.empty());
  // The first run ends before the request to close, so the gold covers the announcement and not
  // the whole line.
  EXPECT_EQ(runs[0].text, "Reward earned!");
  EXPECT_EQ(runs[0].color, Palette::Gold);
  ads->Close();
}

TEST_F(DesktopProvidersTest, EveryPurchaseIsConfirmedOrCancelledInTheDialog) {
  PurchaseService::Purchase("tumbra_coin_099");
  EXPECT_EQ(store->Pending(), "tumbra_coin_099");
  // Refused at once instead of queued, so its failure is logged first, ahead of the purchase that
  // was opened earlier. The open one stays pending, and the answer below goes to it.
  PurchaseService::Purchase("starterpack099");  // a second payment while one is open
  store->Answer(true);
  PurchaseService::Purchase("specialoffer499");
  store->Answer(false);
  EXPECT_EQ(purchases, (std::vector<std::string>{"-starterpack099", "+tumbra_coin_099", "-specialoffer499"}));
}

}  // namespace
