#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UIRoot.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/DesktopAdNetworkSdk.h"
#include "services/DesktopAdOverlay.h"
#include "support/SceneFixture.h"

namespace {

const std::string kKey = "77qixBgvn6im6XoftOkIHreFobCe4176kehq0TAX6WGDMdJblqfMngGZ50IPA2gUnxs3wFGFFSLORE7q7_KY0I";

class DesktopAdNetworkSdkTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    AdService::SetProvider(nullptr);
    root = scene->CreateObject("UI");
    root->AddComponent<engine::UIRoot>();
    engine::UILayout layout(*scene);
    sdk = DesktopAdNetworkSdk::Create(layout, &root->transform);
    // A hand-driven clock and no spread make each load end exactly its load time after the
    // request.
    sdk->clock = [this] { return now; };
    sdk->loadSpread = 0;
    net = scene->CreateObject("AdNetworkManager")->AddComponent<AdNetworkManager>();
    net->sdk = sdk;
    net->sdkKey = kKey;
    rewards = net->OnRewardVideoClosed.Subscribe([this] { ++rewarded; });
    skips = AdService::RewardedAdSkipped.Subscribe([this] { ++skipped; });
  }
  void TearDown() override {
    AdService::RewardedAdSkipped.Unsubscribe(skips);
    scene->DestroyAllImmediate();
    SceneFixture::TearDown();
  }
  // Real time passes; the network sees it at the next frame.
  void At(double seconds) {
    now = seconds;
    Frames(1);
  }
  bool AdOnScreen() { return sdk->Overlay()->Showing(); }
  // Waits out the ad's countdown and closes it as a player would.
  void WatchAndClose() {
    // The extra tenth carries the countdown past its end, as an interstitial ignores an earlier
    // Close.
    Seconds(sdk->Overlay()->Length() + 0.1f);
    sdk->Overlay()->Close();
  }

  engine::GameObject* root = nullptr;
  DesktopAdNetworkSdk* sdk = nullptr;
  AdNetworkManager* net = nullptr;
  double now = 0;
  double asked = 0;
  engine::EventToken rewards, skips;
  int rewarded = 0, skipped = 0;
};

TEST_F(DesktopAdNetworkSdkTest, AnInterstitialLoadsForItsTimeFromTheRequestWhichAnAttemptDoesNotRestart) {
  sdk->interstitialLoadSeconds = 60;
  At(0);  // the manager starts and asks for one
  // The load was requested at 0 and is due at 60. Had the attempt at 59 restarted it, it would be
  // due at 119 and the show at 60 would fail.
  At(59);
  net->ShowInterside();  // still loading: this attempt asks again, which changes nothing
  EXPECT_FALSE(AdOnScreen());
  At(60);
  net->ShowInterside();
  EXPECT_TRUE(AdOnScreen());
  EXPECT_TRUE(AdService::AdOverlayShowing());

  sdk->Overlay()->Close();
  EXPECT_TRUE(AdOnScreen()) << "an interstitial closes only after its countdown";
  WatchAndClose();
  EXPECT_FALSE(AdOnScreen());
  EXPECT_FALSE(AdService::AdOverlayShowing());

  // Watching the ad did not move the network's clock, so the close happened at 60 and the next
  // load is due at 120, between the two attempts below.
  At(100);
  net->ShowInterside();
  At(119);
  net->ShowInterside();
  EXPECT_FALSE(AdOnScreen()) << "the next one loads for a minute from the close";
  At(121);
  net->ShowInterside();
  EXPECT_TRUE(AdOnScreen());
}

// A player who replays every 8 s for ten minutes, with the shipped load time and fill.
TEST_F(DesktopAdNetworkSdkTest, APlayerReplayingQuicklyMeetsAnInterstitialAtMostOnceAMinute) {
  sdk->clock = nullptr;  // the scene's real time
  sdk->loadSpread = 0.25f;
  sdk->fill = 0.9f;
  sdk->interstitialLoadSeconds = 60;
  std::vector<double> shown;
  constexpr float kStep = 0.1f;
  double nextReplay = 8;
  while (engine::Time::UnscaledTimeAsDouble() < 600) {
    Frames(1, kStep);
    double t = engine::Time::UnscaledTimeAsDouble();
    if (AdOnScreen()) {
      // Called on each frame with an ad up. It has no effect until the countdown has run out, and
      // no replay happens in the meantime.
      sdk->Overlay()->Close();  // as soon as it lets the player
      continue;
    }
    if (t < nextReplay) continue;
    // Counted from this replay, so time spent under an ad delays the next one instead of causing
    // several in a row.
    nextReplay = t + 8;
    net->ShowInterside();
    if (AdOnScreen()) shown.push_back(t);
  }
  // Ten is the ceiling for 600 s with at least 60 s between shows. Unfilled loads, spread and the
  // 8 s between replays lower the number, hence the looser lower bound.
  ASSERT_GE(shown.size(), 5u) << "the fallback does fill";
  EXPECT_LE(shown.size(), 10u);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 60.0) << "between show " << i - 1 << " and " << i;
}

TEST_F(DesktopAdNetworkSdkTest, FillAndLoadTimesComeFromTheSimulationsSeed) {
  // Detached before the first frame, so the manager makes no requests that would mix with the
  // test's own and use up random draws.
  net->sdk = nullptr;  // the network alone, asked by the test
  sdk->SetSdkKey(kKey);
  sdk->Initialize();
  sdk->fill = 0.5f;
  sdk->loadSpread = 0.25f;
  sdk->rewardedLoadSeconds = 8;
  // What 200 loads in a row bring, and when, in steps of 0.1 s.
  auto outcomes = [this](uint32_t seed) {
    sdk->Seed(seed);
    std::vector<std::string> seen;
    sdk->SetEventReceiver("recorder", [&](const std::string& ev) {
      // Recorded relative to the request and rounded to tenths, so runs that start at different
      // clock times can be compared and small errors in the summed clock do not matter.
      seen.push_back(ev + " after " + std::to_string(static_cast<int>(std::lround((now - asked) * 10))));
    });
    for (int i = 0; i < 200; ++i) {
      asked = now;
      sdk->LoadRewardedVideo();
      size_t before = seen.size();
      while (seen.size() == before) At(now + 0.1);
      // A loaded video is shown and closed to make room for the next load. That adds an event of
      // its own to the list, which the checks below pass over because it does not start with LOAD.
      if (sdk->IsRewardedVideoReady()) {
        sdk->ShowRewardedVideo();
        WatchAndClose();
      }
    }
    return seen;
  };
  std::vector<std::string> first = outcomes(7);
  EXPECT_EQ(first, outcomes(7));
  EXPECT_NE(first, outcomes(8));
  int filled = 0;
  for (const std::string& ev : first) {
    // Adds 1 for a filled load and 0 otherwise. Failed loads start with LOAD as well, so the
    // timing below is checked for both outcomes.
    filled += ev.starts_with("LOADEDREWARDED");
    if (ev.starts_with("LOAD")) {
      int tenths = std::stoi(ev.substr(ev.rfind(' ') + 1));
      // A load of 8 s is 80 tenths. A quarter more makes 100, and the 0.1 s steps can notice it
      // one tenth late.
      EXPECT_GE(tenths, 80) << ev;
      EXPECT_LE(tenths, 101) << ev << ": at most a quarter longer, seen at the next step";
    }
  }
  // A fill of 0.5 over 200 loads averages 100, and the margin of 30 leaves room for chance with
  // this seed.
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

TEST_F(DesktopAdNetworkSdkTest, AFailedVideoLoadIsAskedForAgainAndAnUnfilledNetworkOffersNothing) {
  sdk->fill = 0;
  sdk->rewardedLoadSeconds = 8;
  At(0);
  for (double t = 8; t <= 80; t += 8) {
    At(t);
    EXPECT_FALSE(net->IsLoadedVideo());
  }
  sdk->fill = 1;  // the load asked for at the next failure (88 s) fills
  // Whether a load fills is settled when it is requested. The one ending now was requested at 80
  // with a fill of 0 and still fails; its replacement, requested at 88, arrives at 96.
  At(88);
  EXPECT_FALSE(net->IsLoadedVideo());
  At(96);
  EXPECT_TRUE(net->IsLoadedVideo());
}

TEST_F(DesktopAdNetworkSdkTest, AVideoPaysOnlyWhenWatchedToTheEndAndTheNextOneLoadsAfterIt) {
  sdk->rewardedLoadSeconds = 8;
  At(0);
  At(8);
  ASSERT_TRUE(net->IsLoadedVideo());
  net->ShowRewardVideo();
  EXPECT_TRUE(AdService::AdOverlayShowing());
  EXPECT_FALSE(net->IsLoadedVideo());
  Seconds(1);
  sdk->Overlay()->Close();
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(AdService::AdOverlayShowing());

  // The early close at 8 requested the next video, so it is due at 16 and not yet here at 15.
  At(15);
  EXPECT_FALSE(net->IsLoadedVideo());
  At(16);
  ASSERT_TRUE(net->IsLoadedVideo());
  engine::Time::SetTimeScale(0);  // watched in real time even with the game stopped
  net->ShowRewardVideo();
  WatchAndClose();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 1);
}

TEST_F(DesktopAdNetworkSdkTest, AMalformedKeyIsRefusedAndNothingEverLoads) {
  // Changed before the first frame, because the manager passes the key on when it starts.
  net->sdkKey = "short";
  At(0);
  EXPECT_FALSE(sdk->Initialized());
  EXPECT_TRUE(engine::Log::Contains("refused its SDK key"));
  // Far beyond any load time, so an empty network now means that nothing was loading.
  At(1000);
  net->ShowInterside();
  EXPECT_FALSE(net->IsLoadedVideo());
  EXPECT_FALSE(AdOnScreen());
}

}  // namespace
