#include "LevelWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Label.h"
#include "progression/PersistenData.h"
#include "services/WatchVideoContinue.h"
#include "support/MatchFlowFixture.h"

namespace {

// The level soak's watch over one lost level on the real game. A fault is a results screen made
// to show other coins or offers than it paid, done as it comes up; the watch, which only looks,
// must name it.
class LevelWatchTest : public testing_support::MatchFlowFixture {
 protected:
  // The watch lets go of the game before the game goes.
  void TearDown() override {
    watch.reset();
    MatchFlowFixture::TearDown();
  }
  // Frames with the watch looking after each; the fault strikes in the frame the results come up.
  void Watched(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      Frames(1);
      if (fault && ResultsShown()) {
        fault();
        fault = nullptr;
      }
      watch->AfterFrame();
    }
  }
  // Plays a level lost at once with `damage` dealt.
  void PlayLost(float damage, std::function<void()> withFault) {
    watch = std::make_unique<LevelWatch>(*game, report);
    fault = std::move(withFault);
    game->menuUI->Play();
    Watched(0.1f);
    PassWeaponChoice();
    Watched(3.0f);
    Health(0)->TakeDamage(5000, nullptr, false);
    Watched(0.6f);
    game->watchToContinue->NoThanks();
    Slot(0)->kills = 0;
    Slot(0)->damage = damage;
    Slot(0)->headShots = 0;
    Watched(3.0f);
    EXPECT_TRUE(ResultsShown());
    game->LoadMenu(false);
    Watched(1.0f);
    EXPECT_TRUE(watch->Done());
  }
  bool Named(const std::string& words) const {
    for (const std::string& rule : report.broken) {
      if (rule.find(words) != std::string::npos) return true;
    }
    return false;
  }

  LevelReport report;
  std::unique_ptr<LevelWatch> watch;
  std::function<void()> fault;
};

TEST_F(LevelWatchTest, FaithfulResultsBreakNoRuleWhetherTheyPaySomethingOrNothing) {
  for (float damage : {0.0f, 40.0f}) {
    SCOPED_TRACE(damage);
    report = LevelReport{};
    PlayLost(damage, nullptr);
    EXPECT_TRUE(report.broken.empty()) << report.broken.front();
    EXPECT_EQ(report.coins, damage > 0 ? 10 : 0);
  }
}

// The store is compared with what the screen shows for every level, also when no coin moved.
TEST_F(LevelWatchTest, ResultsThatShowCoinsTheyDidNotPayAreNamed) {
  PlayLost(0, [this] {
    Hud()->lbKillCoin->SetText("50");
    Hud()->lbTotalCoin->SetText("+50");
  });
  EXPECT_TRUE(Named("the results show +50 and the store received 0")) << (report.broken.empty() ? "" : report.broken.front());
  EXPECT_TRUE(Named("the level showed +50 and a bonus of 0 and the store received 0"));
}

TEST_F(LevelWatchTest, AnAdOfferedForABonusOfNothingIsNamed) {
  PlayLost(0, [this] { Hud()->x2CoinButton->SetActive(true); });
  EXPECT_TRUE(Named("the results offer +0 for an ad after a total of +0"))
      << (report.broken.empty() ? "" : report.broken.front());
}

}  // namespace
