/*
 * Drives AdNetworkManager, the fallback ad network, against a scripted SDK that records each
 * request and lets the test send back event strings. The manager turns those strings into rewards,
 * skips and new load requests, and reports full-screen ads through AdService's overlay state,
 * which it shares with the main network. The fixture counts rewards and skips and logs overlay
 * changes, so a test can compare what was asked of the SDK with what the game heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "ScriptedAdNetworkSdk.h"
#include "support/SceneFixture.h"

namespace {

// The parentheses matter: with braces this would be a string of two characters instead of 86.
const std::string kKey(86, 'k');

class AdNetworkManagerTest : public testing_support::SceneFixture {
 protected:
  // The SDK and key must be in place before the first frame, when the manager starts and hands
  // them on. The requests made by that start are then cleared, so each test sees just its own.
  void SetUp() override {
    SceneFixture::SetUp();
    AdService::SetProvider(nullptr);
    net = scene->CreateObject("AdNetworkManager")->AddComponent<AdNetworkManager>();
    net->sdk = &sdk;
    net->sdkKey = kKey;
    rewards = net->OnRewardVideoClosed.Subscribe([this] { ++rewarded; });
    skips = AdService::RewardedAdSkipped.Subscribe([this] { ++skipped; });
    overlay = AdService::AdOverlayChanged.Subscribe([this](bool on) { overlays.push_back(on); });
    Frames(1);
    sdk.calls.clear();
  }
  // AdService's events are static and outlive the fixture, so handlers that capture it must be
  // removed. The manager's own event needs no such step, because the manager is destroyed here,
  // while the SDK member it points to still exists.
  void TearDown() override {
    AdService::RewardedAdSkipped.Unsubscribe(skips);
    AdService::AdOverlayChanged.Unsubscribe(overlay);
    scene->DestroyAllImmediate();
    SceneFixture::TearDown();
  }

  ScriptedAdNetworkSdk sdk;
  AdNetworkManager* net = nullptr;
  engine::EventToken rewards, skips, overlay;
  int rewarded = 0, skipped = 0;
  std::vector<bool> overlays;
};

TEST_F(AdNetworkManagerTest, StartHandsTheKeyOverThenAsksForOneAdOfEachKind) {
  ScriptedAdNetworkSdk fresh;
  scene->CreateObject("Second")->AddComponent<AdNetworkManager>();
  Frames(1);
  EXPECT_EQ(AdNetworkManager::instance(), net) << "a later manager removes its own object";
  EXPECT_EQ(scene->FindObjectsOfType<AdNetworkManager>().size(), 1u);

  // The place has to be free before the next manager is added, or that one would remove itself
  // like the second did.
  scene->DestroyAllImmediate();
  auto* first = scene->CreateObject("Fallback network")->AddComponent<AdNetworkManager>();
  first->sdk = &fresh;
  first->sdkKey = kKey;
  Frames(1);
  // The receiver is registered under the name of the manager's object, and before the first load
  // is requested, so no answer can arrive without a listener.
  EXPECT_EQ(fresh.calls, (std::vector<std::string>{"key " + kKey, "initialize", "receiver Fallback network",
                                                    "preload interstitial", "load rewarded"}));
}

// Each event string with what the manager must do, tested by substring in a fixed order: the
// first rule that matches is the only one that acts.
TEST_F(AdNetworkManagerTest, EventsAreMatchedBySubstringAndTheFirstRuleThatMatchesStops) {
  // The numbers are what one event causes by itself, since the counters are reset before each row.
  struct Case {
    const char* event;
    int rewards;
    int rewardedLoads;
    int interstitialPreloads;
  };
  const Case cases[] = {
      {"REWARDAPPROVEDINFO", 1, 0, 0},
      {"onAdEvent:REWARDAPPROVEDINFO:{amount=1}", 1, 0, 0},
      {"LOADEDREWARDED", 0, 0, 0},
      {"LOADREWARDEDFAILED", 0, 1, 0},
      {"HIDDENREWARDED", 0, 1, 0},
      {"HIDDENINTER", 0, 0, 1},
      {"REWARDAPPROVEDINFO HIDDENREWARDED", 1, 0, 0},  // rule 1 stops before the reload
      {"LOADEDREWARDED HIDDENINTER", 0, 0, 0},         // rule 2 stops before the preload
      {"LOADREWARDEDFAILED HIDDENINTER", 0, 1, 0},     // rule 3 stops before the preload
      {"LOADEDINTER", 0, 0, 0},
      {"SHOWNINTER", 0, 0, 0},
      {"rewardapprovedinfo", 0, 0, 0},  // the match is case-sensitive
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    sdk.calls.clear();
    rewarded = 0;
    sdk.Send(c.event);
    EXPECT_EQ(rewarded, c.rewards);
    EXPECT_EQ(sdk.Count("load rewarded"), c.rewardedLoads);
    EXPECT_EQ(sdk.Count("preload interstitial"), c.interstitialPreloads);
    // The total catches a request of some other kind, which the two counts above would miss.
    EXPECT_EQ(sdk.calls.size(), static_cast<size_t>(c.rewardedLoads + c.interstitialPreloads)) << "nothing else asked";
  }
}

TEST_F(AdNetworkManagerTest, WithNothingPreloadedTheFirstAttemptOnlyPreloadsAndTheNextShows) {
  net->ShowInterside();
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"preload interstitial"}));
  EXPECT_TRUE(overlays.empty());

  // The test plays the part of the network here: the requested preload has arrived.
  sdk.interstitialPreloaded = true;
  net->ShowInterside();
  EXPECT_EQ(sdk.Count("show interstitial"), 1);
  EXPECT_EQ(overlays, (std::vector<bool>{true})) << "the game stands still under it";
  EXPECT_TRUE(AdService::AdOverlayShowing());

  sdk.Send("HIDDENINTER");
  EXPECT_EQ(overlays, (std::vector<bool>{true, false}));
  EXPECT_EQ(sdk.calls.back(), "preload interstitial") << "the next one is asked for at once";
}

TEST_F(AdNetworkManagerTest, RemovedAdsStopTheFallbacksInterstitialsButNotItsVideos) {
  sdk.interstitialPreloaded = true;
  AdService::RemoveAds();
  net->ShowInterside();
  net->ShowInterside();
  EXPECT_TRUE(sdk.calls.empty()) << "neither shown nor preloaded";
  EXPECT_TRUE(overlays.empty());

  // Clearing the stored flag brings interstitials back at once, so the manager must read it on
  // each attempt rather than remember it.
  engine::Prefs::SetInt("keyromoveads", 0);
  net->ShowInterside();
  EXPECT_EQ(sdk.Count("show interstitial"), 1);
  // Closes the interstitial. While its overlay is up no video is offered, and the check below
  // would fail.
  sdk.Send("HIDDENINTER");

  engine::Prefs::SetInt("keyromoveads", 1);
  sdk.rewardedReady = true;
  ASSERT_TRUE(net->IsLoadedVideo());
  net->ShowRewardVideo();
  EXPECT_EQ(sdk.Count("show rewarded"), 1);
}

// The reward and the closing arrive as two events, reward first. The closing must therefore know
// whether this video has already paid: if so it just ends the overlay, otherwise it also reports a
// skip.
TEST_F(AdNetworkManagerTest, AVideoWatchedPaysOnceAndOneClosedEarlyIsReportedAsSkipped) {
  sdk.rewardedReady = true;
  net->ShowRewardVideo();
  EXPECT_TRUE(AdService::AdOverlayShowing());
  sdk.Send("REWARDAPPROVEDINFO");
  sdk.Send("HIDDENREWARDED");
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 0);
  EXPECT_FALSE(AdService::AdOverlayShowing());
  EXPECT_EQ(sdk.calls.back(), "load rewarded");

  sdk.rewardedReady = true;
  net->ShowRewardVideo();
  sdk.Send("HIDDENREWARDED");
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 1) << "the flow that asked must clear its marker";
  EXPECT_EQ(overlays, (std::vector<bool>{true, false, true, false}));

  sdk.Send("HIDDENREWARDED");  // with no video on screen it is only a reason to load
  EXPECT_EQ(skipped, 1);
}

TEST_F(AdNetworkManagerTest, WithoutAVideoNothingShowsAndTheAskingFlowHearsSo) {
  EXPECT_FALSE(net->IsLoadedVideo());
  net->ShowRewardVideo();
  EXPECT_EQ(sdk.Count("show rewarded"), 0);
  EXPECT_EQ(skipped, 1);
  EXPECT_TRUE(overlays.empty());
}

TEST_F(AdNetworkManagerTest, OneFullScreenAdAtATimeFromEitherNetwork) {
  sdk.rewardedReady = true;
  sdk.interstitialPreloaded = true;
  // The overlay state belongs to AdService, so an ad of the other network blocks this manager even
  // though its own SDK has both kinds ready.
  AdService::OnOverlay(true);  // the main network's ad is on screen
  EXPECT_FALSE(net->IsLoadedVideo());
  net->ShowInterside();
  EXPECT_EQ(sdk.Count("show interstitial"), 0);
  AdService::OnOverlay(false);
  EXPECT_TRUE(net->IsLoadedVideo());
}

// The SDK is destroyed at the end of the inner scope with its video still on screen. No closing
// event can come any more, so the overlay must be lowered and the skip reported at that moment.
TEST_F(AdNetworkManagerTest, AnSdkThatGoesAwayMidAdGivesTheGameBackAndIsNotCalledAgain) {
  {
    ScriptedAdNetworkSdk shortLived;
    shortLived.rewardedReady = true;
    net->sdk = &shortLived;
    net->ShowRewardVideo();
    ASSERT_TRUE(AdService::AdOverlayShowing());
  }
  EXPECT_FALSE(AdService::AdOverlayShowing());
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(net->sdk, nullptr);
  EXPECT_FALSE(net->IsLoadedVideo());
  // With the pointer cleared, neither an attempt to show nor a late event may reach an SDK.
  // Getting through both calls without a crash is the check.
  net->ShowInterside();
  net->onAdNetworkEventReceived("HIDDENINTER");
}

}  // namespace
