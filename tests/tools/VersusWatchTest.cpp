// The versus soak's rules on a real match: a sound one passes, and each kind of fault is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "VersusReport.h"
#include "VersusWatch.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "engine/physics/Rigidbody.h"
#include "support/GameSceneFixture.h"
#include "versus/VersusDirector.h"

namespace {

using Phase = VersusDirector::Phase;

// Plays one real match between two fighters, won by a single round, and lets the watch look at it
// after every frame. SetUp carries the match into its Fight phase, so a test body starts with both
// fighters in play. Frames after Begin must go through Step or Until, because a bare Frames call
// would hide them from the watch.
class VersusWatchTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    versus = scene->FindObjectOfType<VersusDirector>();
    Frames(2);
    VersusDirector::Setup s;
    s.roundsToWin = 1;
    for (size_t i = 0; i < 2; ++i) s.slots[i] = VersusDirector::Fighter{};
    // The watch is in place before Begin, so it follows the match from its first phase on.
    watch = std::make_unique<VersusWatch>(*versus, report);
    ASSERT_TRUE(versus->Begin(s));
    Until(Phase::Fight);
  }
  void TearDown() override {
    // The watch refers to the scene's director, so it goes while the scene is still there.
    watch.reset();
    GameSceneFixture::TearDown();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      watch->AfterFrame();
    }
  }
  // Gives up quietly after 3000 frames, 50 s at 1/60 s each, so a test has to check for itself
  // that the phase was reached.
  void Until(Phase p) {
    for (int i = 0; i < 3000 && versus->CurrentPhase() != p; ++i) Step();
  }
  bool Broke(const std::string& part) const {
    return std::any_of(report.broken.begin(), report.broken.end(),
                       [&](const std::string& r) { return r.find(part) != std::string::npos; });
  }
  void Kill(int slot) {
    versus->Fighters()[static_cast<size_t>(slot)]->GetComponent<CharacterHealth>()->TakeDamage(5000, nullptr, false);
  }

  VersusDirector* versus = nullptr;
  VersusReport report;
  std::unique_ptr<VersusWatch> watch;
};

TEST_F(VersusWatchTest, ASoundMatchBreaksNoRule) {
  // One round win is enough here, so this single death decides the match for slot 0.
  Kill(1);
  Until(Phase::Results);
  EXPECT_TRUE(watch->Ended());
  EXPECT_TRUE(report.broken.empty()) << report.broken.front();
  EXPECT_GT(report.gameSeconds, 3.0);
}

TEST_F(VersusWatchTest, EachFaultIsNamed) {
  // The events are raised by hand, with no frame in between, so the watch has to notice each fault
  // inside its own handler.
  versus->OnRoundEnded.Raise(0);
  versus->OnRoundEnded.Raise(0);
  EXPECT_TRUE(Broke("ended twice"));
  versus->OnMatchEnded.Raise(1);  // nobody has a round win
  EXPECT_TRUE(Broke("without a winner"));
  versus->OnMatchEnded.Raise(1);
  EXPECT_TRUE(Broke("the match ended twice"));
  // A living stickman held far off the arena, out of the void's reach, for 4 s.
  CharacterInformation* c = versus->Fighters()[0].get();
  c->Freeze(true);
  for (int i = 0; i < 240; ++i) {
    // Set again before every step, so that whatever moved the body in the last frame cannot add up
    // over the 240 frames.
    c->mainRig->SetPosition({0, 2, 60});
    Step();
  }
  ASSERT_TRUE(c->isAlive);
  EXPECT_TRUE(Broke("outside the arena"));
}

}  // namespace
