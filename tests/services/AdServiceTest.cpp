/*
 * Checks the rules AdService applies between the screens that ask for ads and the provider that
 * shows them. A rewarded request ends in a completion or a skip, raised on static events, and
 * counts once, however many reports the network sends. Interstitials also depend on a stored flag
 * that removes them for good. The scripted provider decides how an ad ends, and Listener counts
 * what a screen would hear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "services/AdService.h"
#include "support/ScriptedAdProvider.h"
#include "support/SceneFixture.h"

namespace {

// Listens like a screen that offers a rewarded ad: counts what it hears and unsubscribes on the
// way out.
struct Listener {
  // The handlers capture this object's address, so a Listener must stay where it was built and not
  // be copied.
  Listener() {
    completed = AdService::RewardedAdCompleted.Subscribe([this](const std::string& network, const std::string&) {
      ++completions;
      lastNetwork = network;
    });
    skipped = AdService::RewardedAdSkipped.Subscribe([this] { ++skips; });
  }
  // The events are static, so a local Listener that stayed subscribed would be called after its
  // test had ended.
  ~Listener() {
    AdService::RewardedAdCompleted.Unsubscribe(completed);
    AdService::RewardedAdSkipped.Unsubscribe(skipped);
  }
  int completions = 0;
  int skips = 0;
  std::string lastNetwork;
  engine::Event<const std::string&, const std::string&>::Token completed;
  engine::Event<>::Token skipped;
};

class AdServiceTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // No TearDown takes the provider back: it unregisters itself when the fixture is destroyed.
    AdService::SetProvider(&ads);
  }
  ScriptedAdProvider ads;
};

TEST_F(AdServiceTest, CompletionReachesEverySubscriberOnce) {
  Listener a, b, c;
  ASSERT_TRUE(AdService::IsRewardedAdReady());
  // By default the scripted ad is watched to its end inside this call, so the counters can be read
  // without running a frame.
  AdService::ShowRewardedAd();
  EXPECT_EQ(ads.rewardedShown, 1);
  for (Listener* l : {&a, &b, &c}) {
    EXPECT_EQ(l->completions, 1);
    EXPECT_EQ(l->skips, 0);
    EXPECT_EQ(l->lastNetwork, "scripted");
  }
  AdService::ShowRewardedAd();
  EXPECT_EQ(a.completions, 2);
  EXPECT_EQ(c.completions, 2);
}

TEST_F(AdServiceTest, OnlyAnAdOnScreenCanComplete) {
  Listener l;
  // Hold leaves the ad on screen until Finish, which opens the gap in which a second request can
  // arrive.
  ads.rewardedEnding = ScriptedAdProvider::Ending::Hold;
  AdService::ShowRewardedAd();
  AdService::ShowRewardedAd();  // a second request while one is on screen shows nothing
  EXPECT_EQ(ads.rewardedShown, 1);
  EXPECT_EQ(l.completions, 0);

  ads.Finish(true);
  // Finish has already settled this ad, so a repeated completion and a late skip both find nothing
  // on screen and raise nothing. The skip count of 0 also shows that the refused second request
  // was not reported as skipped.
  AdService::OnRewardedCompleted("scripted", "default");  // the network reports the same ad again
  AdService::OnRewardedSkipped();
  EXPECT_EQ(l.completions, 1);
  EXPECT_EQ(l.skips, 0);

  AdService::OnRewardedCompleted("scripted", "default");  // nothing was shown at all
  EXPECT_EQ(l.completions, 1);
}

// Decision: an ad closed early is reported, so a flow's request marker does not wait for a
// completion that never comes.
TEST_F(AdServiceTest, ClosedEarlyOrNotAvailableIsReportedAsSkipped) {
  Listener l;
  ads.rewardedEnding = ScriptedAdProvider::Ending::Skip;
  AdService::ShowRewardedAd();
  EXPECT_EQ(l.skips, 1);
  EXPECT_EQ(l.completions, 0);

  // An ad that cannot be shown is answered with a skip too. The provider's count stays at 1, so it
  // was not asked to show anything.
  ads.rewardedReady = false;
  EXPECT_FALSE(AdService::IsRewardedAdReady());
  AdService::ShowRewardedAd();
  EXPECT_EQ(ads.rewardedShown, 1);
  EXPECT_EQ(l.skips, 2);

  AdService::SetProvider(nullptr);
  EXPECT_FALSE(AdService::IsRewardedAdReady());
  AdService::ShowRewardedAd();
  EXPECT_EQ(l.skips, 3);
  EXPECT_EQ(l.completions, 0);
}

TEST_F(AdServiceTest, InterstitialsShowWhenReadyUntilAdsAreRemoved) {
  EXPECT_TRUE(AdService::IsInterstitialAdReady());
  AdService::ShowInterstitialAd();
  EXPECT_EQ(ads.interstitialShown, 1);
  ads.interstitialReady = false;
  EXPECT_FALSE(AdService::IsInterstitialAdReady());
  AdService::ShowInterstitialAd();
  EXPECT_EQ(ads.interstitialShown, 1);
  // Ready again, so the refusals below can come from the removal alone.
  ads.interstitialReady = true;

  AdService::RemoveAds();
  EXPECT_TRUE(AdService::AdsRemoved());
  EXPECT_FALSE(AdService::IsInterstitialAdReady());
  AdService::ShowInterstitialAd();  // callers do not check for the removal themselves
  EXPECT_EQ(ads.interstitialShown, 1);

  Listener l;  // rewarded ads stay on offer
  EXPECT_TRUE(AdService::IsRewardedAdReady());
  AdService::ShowRewardedAd();
  EXPECT_EQ(l.completions, 1);
}

TEST_F(AdServiceTest, RemovalIsTheStoredFlagAndSoSurvivesARestart) {
  EXPECT_FALSE(AdService::AdsRemoved());
  AdService::RemoveAds();
  EXPECT_EQ(engine::Prefs::GetInt("keyromoveads"), 1);

  // Opening an empty store forgets the removal made above, and the next answer follows it. The
  // flag is therefore read from Prefs each time, with no copy kept in AdService.
  engine::Prefs::OpenInMemory();  // a new install
  EXPECT_TRUE(AdService::IsInterstitialAdReady());
  engine::Prefs::SetInt("keyromoveads", 1);  // bought by an earlier run
  EXPECT_FALSE(AdService::IsInterstitialAdReady());
  AdService::ShowInterstitialAd();
  EXPECT_EQ(ads.interstitialShown, 0);
}

TEST_F(AdServiceTest, AProviderThatGoesAwayUnregistersItself) {
  Listener l;
  {
    // Destroyed while its ad is still held on screen, which must both unregister it and forget the
    // ad.
    ScriptedAdProvider shortLived;
    shortLived.rewardedEnding = ScriptedAdProvider::Ending::Hold;
    AdService::SetProvider(&shortLived);
    AdService::ShowRewardedAd();
  }
  EXPECT_FALSE(AdService::IsRewardedAdReady());
  EXPECT_FALSE(AdService::IsInterstitialAdReady());
  AdService::OnRewardedCompleted("gone", "default");  // the ad went with its provider
  EXPECT_EQ(l.completions, 0);

  // An ad still counted as on screen would block this request, so the completion also proves that
  // the old state was cleared.
  AdService::SetProvider(&ads);
  AdService::ShowRewardedAd();
  EXPECT_EQ(l.completions, 1);
}

TEST_F(AdServiceTest, AHandlerMayUnsubscribeWhileTheCompletionIsRaised) {
  int calls = 0;
  // Declared before the handler that captures it by reference. It is filled in when Subscribe
  // returns, which is early enough because the handler first runs when an ad completes.
  engine::Event<const std::string&, const std::string&>::Token token;
  token = AdService::RewardedAdCompleted.Subscribe([&](const std::string&, const std::string&) {
    ++calls;
    AdService::RewardedAdCompleted.Unsubscribe(token);
  });
  // Subscribed after the handler that removes itself, so it would be the one passed over if the
  // list of subscribers shifted while the event was being raised.
  Listener after;
  AdService::ShowRewardedAd();
  AdService::ShowRewardedAd();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(after.completions, 2);
}

}  // namespace
