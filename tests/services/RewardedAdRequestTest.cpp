/*
 * Checks that a rewarded video pays the request that asked for it and no other, whichever of two
 * networks plays it. A round goes through three steps: Offer() gives one network a video, Ask()
 * starts it, and End() reports the ending in that network's own way. The paid array counts the
 * rewards of each flow. A request waits from Ask() until its video ends, and the tests also cover
 * early closing, a request destroyed in the middle, and rewards without an asker.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/RewardedAdRequest.h"
#include "ScriptedAdNetworkSdk.h"
#include "support/SceneFixture.h"
#include "support/ScriptedAdProvider.h"

namespace {

// The four flows that offer a rewarded video, each with its own request, over both networks: the
// main one scripted, the fallback through its real manager over a scripted SDK.
class RewardedAdRequestTest : public testing_support::SceneFixture {
 protected:
  // kFlows comes last, so its value is the number of flows and sizes the arrays. The order matters
  // to expected lists: {0, 0, 1, 0} means that kDailyReward was paid once.
  enum Flow { kRevival, kResultsBonus, kDailyReward, kShop, kFlows };

  void SetUp() override {
    SceneFixture::SetUp();
    // The main network's video stays open until End() calls Finish().
    main.rewardedEnding = ScriptedAdProvider::Ending::Hold;
    AdService::SetProvider(&main);
    net = scene->CreateObject("AdNetworkManager")->AddComponent<AdNetworkManager>();
    net->sdk = &fallback;
    net->sdkKey = std::string(86, 'k');
    // The frame runs after the SDK and the key are set, so the manager has both when it starts.
    Frames(1);
    for (int f = 0; f < kFlows; ++f) {
      // f is captured by value, which gives each request its own counter. A reference would refer
      // to a loop variable that is gone.
      flows[f] = std::make_unique<RewardedAdRequest>([this, f] { ++paid[f]; });
    }
  }
  void TearDown() override {
    // Requests go first, then the scene with the manager, then the pointer to main, so nothing is
    // left pointing at an object already destroyed.
    for (auto& f : flows) f.reset();
    scene->DestroyAllImmediate();
    AdService::SetProvider(nullptr);
    SceneFixture::TearDown();
  }
  // Which network has a video: the main one, or only the fallback.
  void Offer(bool fromMain) {
    // Sets both flags, so whatever the round before left ready cannot decide which network plays.
    main.rewardedReady = fromMain;
    fallback.rewardedReady = !fromMain;
  }
  // The video on screen ends, watched or closed early, reported as its network reports it.
  void End(bool fromMain, bool watched) {
    if (fromMain) {
      main.Finish(watched);
      return;
    }
    // The fallback reports the reward and the closing as two events, the reward first. A video
    // closed early sends just the closing.
    if (watched) fallback.Send("REWARDAPPROVEDINFO");
    fallback.Send("HIDDENREWARDED");
  }

  ScriptedAdProvider main;
  ScriptedAdNetworkSdk fallback;
  AdNetworkManager* net = nullptr;
  std::array<std::unique_ptr<RewardedAdRequest>, kFlows> flows;
  std::array<int, kFlows> paid{};
};

TEST_F(RewardedAdRequestTest, TheRewardReachesOnlyTheFlowThatAskedFromEitherNetwork) {
  for (bool fromMain : {true, false}) {
    for (int asker = 0; asker < kFlows; ++asker) {
      SCOPED_TRACE(std::string(fromMain ? "main" : "fallback") + " network, flow " + std::to_string(asker));
      paid = {};
      Offer(fromMain);
      ASSERT_TRUE(RewardedAdRequest::AnyReady());
      ASSERT_TRUE(flows[asker]->Ask());
      EXPECT_TRUE(AdService::AdOverlayShowing());
      End(fromMain, true);
      for (int f = 0; f < kFlows; ++f) EXPECT_EQ(paid[f], f == asker ? 1 : 0) << "flow " << f;
      EXPECT_FALSE(AdService::AdOverlayShowing());
      EXPECT_FALSE(flows[asker]->Waiting());
    }
  }
}

TEST_F(RewardedAdRequestTest, AVideoClosedEarlyPaysNobodyAndTheNextOnePaysOnlyItsOwnAsker) {
  for (bool fromMain : {true, false}) {
    SCOPED_TRACE(fromMain ? "main network" : "fallback network");
    paid = {};
    Offer(fromMain);
    ASSERT_TRUE(flows[kShop]->Ask());
    End(fromMain, false);
    EXPECT_FALSE(flows[kShop]->Waiting());

    Offer(fromMain);
    ASSERT_TRUE(flows[kDailyReward]->Ask());
    End(fromMain, true);
    // If the shop's request were still waiting after its early close, this video would pay it as
    // well and the list would be {0, 0, 1, 1}.
    EXPECT_EQ(paid, (std::array<int, kFlows>{0, 0, 1, 0}));
  }
}

TEST_F(RewardedAdRequestTest, OneRequestWaitsAtATimeAndNothingShowsWithoutAVideo) {
  Offer(false);
  ASSERT_TRUE(flows[kResultsBonus]->Ask());
  // Both networks get a video, so the refusal below can only be due to the ad already showing.
  fallback.rewardedReady = true;
  main.rewardedReady = true;
  EXPECT_FALSE(flows[kShop]->Ask()) << "an ad is on screen already";
  End(false, true);
  EXPECT_EQ(paid, (std::array<int, kFlows>{0, 1, 0, 0}));

  main.rewardedReady = false;
  fallback.rewardedReady = false;
  EXPECT_FALSE(RewardedAdRequest::AnyReady());
  EXPECT_FALSE(flows[kShop]->Ask());
  EXPECT_FALSE(flows[kShop]->Waiting());
  EXPECT_EQ(main.rewardedShown, 0);
  // The one showing is the first Ask(). Neither refused request reached a network.
  EXPECT_EQ(fallback.Count("show rewarded"), 1);
}

TEST_F(RewardedAdRequestTest, ACompletionNobodyAskedForPaysNobody) {
  fallback.Send("REWARDAPPROVEDINFO");
  // Tries the main network's route too, with names that belong to none of the flows.
  AdService::OnRewardedCompleted("other", "elsewhere");
  EXPECT_EQ(paid, (std::array<int, kFlows>{}));
}

TEST_F(RewardedAdRequestTest, AFlowThatGoesAwayWhileItsVideoPlaysIsNotPaidAndFreesTheWay) {
  Offer(false);
  ASSERT_TRUE(flows[kShop]->Ask());
  // The request is destroyed while it waits, so the ending below must not call its reward
  // function.
  flows[kShop].reset();  // the shop closed under the video
  End(false, true);
  EXPECT_EQ(paid, (std::array<int, kFlows>{}));
  Offer(true);
  // Would be refused if the destroyed request still held the single waiting place.
  EXPECT_TRUE(flows[kDailyReward]->Ask());
  End(true, true);
  EXPECT_EQ(paid[kDailyReward], 1);
}

}  // namespace
