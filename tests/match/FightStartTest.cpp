// The fight of a wave begins at "Fight!": before it, over the weapon choice and the countdown,
// nothing in the arena hurts anybody.
#include <gtest/gtest.h>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/RagdollPose.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "progression/PersistenData.h"
#include "services/WatchVideoContinue.h"
#include "support/MatchFlowFixture.h"
#include "ui/MenuUI.h"

using engine::Vector3;

namespace {

// SetUp uses this one index both to store the weapon's level and to choose it as the weapon in
// use, so the two settings can't drift apart.
constexpr int kUzi = 2;

class FightStartTest : public testing_support::MatchFlowFixture {
 protected:
  void SetUp() override {
    MatchFlowFixture::SetUp();
    game->AllowComputer = true;  // the computer's stickmen fight, as in play
    PersistenData::SetWeaponLevel(kUzi, 0);
    PersistenData::SetUsingWeapon(kUzi);
  }
  // A new level from the menu, left standing on its weapon choice.
  void OpenChoice(uint64_t seed, int level) {
    // Going back to the menu first lets a loop call this again while a match is still open. The
    // seed is set after the menu's frame and just before Play, so random draws made on the menu
    // don't shift what the seed gives.
    game->LoadMenu(false);
    Frames(1);
    engine::Random::InitState(seed);
    game->Session().SetLevel(level);
    game->menuUI->Play();
    Frames(1);
    ASSERT_TRUE(ChoiceShown());
  }
  bool OfferShown() { return game->watchToContinue->counting; }
  Vector3 Body(int i) { return Slot(i)->mainRig->Position(); }
  Vector3 Spawn(int i) { return game->PlayingMap()->spawnPosition[static_cast<size_t>(i)]->Position(); }
  float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

TEST_F(FightStartTest, TenSecondsOnTheWeaponChoiceAtLevelFiveLeaveThePlayerAtFullHealth) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    OpenChoice(seed, 5);
    // These positions serve twice: the enemies must stay within 1 unit of them during the choice,
    // and one must get 2 units away once the fight is on.
    std::array<Vector3, 4> before{};
    for (int i = 0; i < 4; ++i) before[static_cast<size_t>(i)] = Body(i);
    Seconds(10.0f);
    ASSERT_TRUE(ChoiceShown());
    EXPECT_EQ(Health(0)->currentHealth, Health(0)->maxHealth);
    EXPECT_TRUE(Slot(0)->isAlive);
    EXPECT_FALSE(OfferShown());
    for (int i = 1; i < 4; ++i) {
      EXPECT_LT(Distance(Body(i), before[static_cast<size_t>(i)]), 1.0f) << "enemy " << i << " stays where it stood";
    }
    // The fight, once it has begun, is a real one: the enemies leave their spawn points.
    PassWeaponChoice();
    Seconds(3.0f);
    ASSERT_TRUE(FightOn());
    float farthest = 0.0f;
    // Runs at most 480 frames and stops early once an enemy has got 2 units away. The maximum is
    // kept over all frames, so an enemy that walks back still counts.
    for (int frame = 0; frame < 60 * 8 && farthest < 2.0f; ++frame) {
      Frames(1);
      for (int i = 1; i < 4; ++i) farthest = std::max(farthest, Distance(Body(i), before[static_cast<size_t>(i)]));
    }
    EXPECT_GE(farthest, 2.0f) << "the computer's stickmen fight after \"Fight!\"";
  }
}

TEST_F(FightStartTest, APlayerWhoFallsBeforeTheFightIsOfferedTheRevivalOnlyOnceItHasBegun) {
  OpenChoice(1, 5);
  Seconds(3.0f);  // past the spawn protection
  // A direct TakeDamage call kills even over the weapon choice, which is how the test gets a dead
  // player before the fight.
  Health(0)->TakeDamage(5000, nullptr, false);
  Seconds(2.0f);
  EXPECT_FALSE(Slot(0)->isAlive);
  EXPECT_TRUE(ChoiceShown());
  EXPECT_FALSE(OfferShown()) << "never over the weapon choice";
  PassWeaponChoice();
  Seconds(2.0f);
  EXPECT_FALSE(OfferShown()) << "nor over the countdown";
  // Brings the wait to 3.5 seconds after the choice: the 3 seconds of countdown and the half
  // second the offer waits.
  Seconds(1.5f);
  EXPECT_TRUE(OfferShown()) << "the fight has begun";
  EXPECT_FALSE(ChoiceShown());
}

TEST_F(FightStartTest, ADamagingSurfaceHurtsOnlyOnceTheFightHasBegun) {
  TouchMeAndTakeDamage* surface = nullptr;
  // Whether an arena has such a surface depends on the seed, so up to 40 are tried. The loop ends
  // without opening another level, so the surface found belongs to the map being played.
  for (uint64_t seed = 1; seed <= 40 && !surface; ++seed) {
    OpenChoice(seed, 0);
    surface = game->PlayingMap()->GetComponentInChildren<TouchMeAndTakeDamage>();
  }
  ASSERT_NE(surface, nullptr) << "an arena with a damaging surface came up";
  // The same step is used before and during the fight, so the fight's state is what makes the
  // difference in health.
  auto standOnIt = [&] {
    Slot(0)->GetComponent<RagdollPose>()->StandAt(surface->transform->Position() + Vector3(0, 0.1f, 0));
    Seconds(1.0f);
  };
  Seconds(3.0f);  // past the spawn protection
  standOnIt();
  EXPECT_EQ(Health(0)->currentHealth, Health(0)->maxHealth) << "over the weapon choice";
  PassWeaponChoice();
  Seconds(3.0f);
  ASSERT_TRUE(FightOn());
  standOnIt();
  EXPECT_LT(Health(0)->currentHealth, Health(0)->maxHealth) << "in the fight";
}

}  // namespace
