// The health intake: its gates and their order, headshots, the reduction, the kill credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/StickmanFixture.h"
#include "TestClip.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/CharacterRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "progression/PersistenData.h"

namespace {

// Sends hits into a victim's health intake and checks what each one changes: health, hit sound,
// flash, events, the attacker's statistics and the kill credit. SetUp spawns victim and attacker
// on separate slots, records the victim's damage and death events in two lists, and runs enough
// frames for the spawn protection to end. A test that calls Respawn starts that protection again,
// so it must wait or move the timers before its next hit can land. The last tests go through the
// body parts and the collision layers rather than the intake alone.
class HealthTest : public StickmanFixture {
 public:
  void SetUp() override {
    StickmanFixture::SetUp();
    // With silent output a test can still ask whether the hit sound was started.
    audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent);
    victim = Spawn(0.0f, 1);
    attacker = Spawn(6.0f, 2);
    victim->gethit = MakeTestClip("gethit");
    Health(victim).OnStickmanTakeDamage.Subscribe([this](CharacterInformation* a, float d) { events.push_back({a, d}); });
    Health(victim).OnStickmanDie.Subscribe([this](CharacterInformation* c, CharacterInformation* a) {
      deaths.push_back({c, a});
    });
    Frames(40);  // past the spawn protection
  }
  void TearDown() override {
    // Goes before the fixture tears down the rest, the reverse of the order in SetUp.
    audio.reset();
    StickmanFixture::TearDown();
  }

  bool HitSoundPlaying() const { return victim->source->IsPlaying(); }
  bool Flashing() const { return victim->characterRenderer->lerping > 0.0f; }

  struct Event {
    CharacterInformation* attacker;
    float damage;
  };
  struct Death {
    CharacterInformation* caller;
    CharacterInformation* attacker;
  };
  std::unique_ptr<engine::AudioSystem> audio;
  CharacterInformation* victim = nullptr;
  CharacterInformation* attacker = nullptr;
  std::vector<Event> events;
  std::vector<Death> deaths;
};

TEST_F(HealthTest, GatesRefuseTheWholeHit) {
  struct Case {
    const char* name;
    float damage;
    // The lambdas capture nothing and get the fixture as an argument. The test body is a class
    // derived from HealthTest, and from there protected members could not be reached through a
    // HealthTest reference, so victim and the others have to be public.
    std::function<void(HealthTest&)> arrange;
  };
  const float tooSmall = Health(victim).tuning.minDamage * 0.9f;
  // Each row closes one gate. The cooldown row sets the timer to exactly the cooldown, so a hit is
  // refused at equality too, not just below it.
  const Case cases[] = {
      {"below the smallest hit", tooSmall, [](HealthTest&) {}},
      {"dead", 10.0f, [](HealthTest& t) { t.victim->isAlive = false; }},
      {"ending game", 10.0f, [](HealthTest& t) { t.Health(t.victim).EndingGame = true; }},
      {"spawn protection", 10.0f, [](HealthTest& t) { t.Health(t.victim).Respawn(100.0f); }},
      {"cooldown", 10.0f, [](HealthTest& t) { t.Health(t.victim).sinceDamage = t.Health(t.victim).tuning.hitCooldown; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& h = Health(victim);
    // Opens all the gates first: both timers end up half a second past their limits and the flags
    // are reset, so the one gate that arrange closes is the sole cause of a refusal. Respawn has
    // to come before the timers, since it restarts the spawn protection.
    h.Respawn(100.0f);
    h.sinceSpawn = h.tuning.spawnProtection + 0.5f;
    h.sinceDamage = h.tuning.hitCooldown + 0.5f;
    h.EndingGame = false;
    victim->isAlive = true;
    victim->characterRenderer->lerping = 0.0f;
    victim->source->Stop();
    events.clear();
    c.arrange(*this);
    // Read after arrange, which may itself call Respawn and set the health.
    float before = h.currentHealth;
    int dealt = static_cast<int>(attacker->damage);
    h.TakeDamage(c.damage, attacker, false);
    EXPECT_EQ(h.currentHealth, before);
    EXPECT_FALSE(HitSoundPlaying());
    EXPECT_FALSE(Flashing());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(static_cast<int>(attacker->damage), dealt);
  }
}

TEST_F(HealthTest, CooldownThinsOrdinaryHitsButNotHeavyOnes) {
  auto& h = Health(victim);
  // Enough health to live through the heavy hit, so death does not blur the sums.
  h.Respawn(2000.0f);
  Seconds(h.tuning.spawnProtection + 0.1f);
  h.TakeDamage(10.0f, attacker, false);
  // Comes in the same frame as the hit before it and is refused: 2000 - 10 leaves 1990, not 1980.
  h.TakeDamage(10.0f, attacker, false);
  EXPECT_EQ(h.currentHealth, 1990.0f);
  // Still inside the cooldown, but a hit of exactly heavyHit gets through.
  h.TakeDamage(h.tuning.heavyHit, attacker, false);
  EXPECT_EQ(h.currentHealth, 1990.0f - h.tuning.heavyHit);
  // The extra frame matters, because a timer equal to the cooldown still refuses. With this hit
  // the total loss is 10 + heavyHit + 10, in three events.
  Seconds(h.tuning.hitCooldown + kFrame);
  h.TakeDamage(10.0f, attacker, false);
  EXPECT_EQ(h.currentHealth, 1980.0f - h.tuning.heavyHit);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(HealthTest, ImmortalOnlyHearsTheHit) {
  Health(victim).CanTakeDamage = false;
  // Passed as a headshot to show that the headshot count stays untouched as well.
  Health(victim).TakeDamage(20.0f, attacker, true);
  EXPECT_TRUE(HitSoundPlaying());
  EXPECT_FALSE(Flashing());
  EXPECT_EQ(Health(victim).currentHealth, 100.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(attacker->damage, 0.0f);
  EXPECT_EQ(attacker->headShots, 0);
}

TEST_F(HealthTest, SoundSwitchSilencesTheHit) {
  PersistenData::SetSound(false);
  Health(victim).TakeDamage(20.0f, attacker, false);
  EXPECT_FALSE(HitSoundPlaying());
  EXPECT_TRUE(Flashing());
  // The switch is set through a static call and would stay off for later tests. The checks above
  // are EXPECTs, which do not leave the test early, so this line is reached even when they fail.
  PersistenData::SetSound(true);
}

TEST_F(HealthTest, HeadshotMultipliesHealthLossAndEventButNotTheStatistic) {
  const float m = Health(victim).headshotMultiplier;
  // At a multiplier of 1 the raw 20 and the multiplied damage would be equal, and the checks below
  // could not tell them apart.
  ASSERT_GT(m, 1.0f);
  Health(victim).TakeDamage(20.0f, attacker, true);
  EXPECT_FLOAT_EQ(Health(victim).currentHealth, 100.0f - 20.0f * m);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].attacker, attacker);
  EXPECT_FLOAT_EQ(events[0].damage, 20.0f * m);
  EXPECT_FLOAT_EQ(attacker->damage, 20.0f);
  EXPECT_EQ(attacker->headShots, 1);
  EXPECT_TRUE(HitSoundPlaying());
  EXPECT_TRUE(Flashing());
}

TEST_F(HealthTest, ReductionReachesHealthButNotTheEvent) {
  // This is the share that gets through, not the share taken off: 40 * 0.75 = 30 is lost and 70 is
  // left, while the event still carries 40.
  Health(victim).damageReduceMultiplier = 0.75f;
  Health(victim).TakeDamage(40.0f, attacker, false);
  EXPECT_FLOAT_EQ(Health(victim).currentHealth, 70.0f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].damage, 40.0f);
}

TEST_F(HealthTest, DisplayStickmanKeepsItsHealthButReacts) {
  // Unlike an immortal stickman, a display one still flashes and raises the damage event; just the
  // health stays put.
  victim->isDemo = true;
  Health(victim).TakeDamage(30.0f, attacker, false);
  EXPECT_EQ(Health(victim).currentHealth, 100.0f);
  EXPECT_TRUE(Flashing());
  EXPECT_TRUE(HitSoundPlaying());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(HealthTest, DeathComesOnceBeforeTheEventAndHidesTheBar) {
  Health(victim).TakeDamage(150.0f, attacker, false);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].caller, victim);
  EXPECT_EQ(deaths[0].attacker, attacker);
  EXPECT_EQ(attacker->kills, 1);
  EXPECT_FALSE(victim->isAlive);
  EXPECT_FALSE(Health(victim).hpGroup->ActiveSelf());
  EXPECT_EQ(events.size(), 1u);
  Frames(10);
  // A corpse refuses even a large hit, so neither the death event nor the kill is counted twice.
  Health(victim).TakeDamage(600.0f, attacker, false);
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_EQ(attacker->kills, 1);
}

TEST_F(HealthTest, KillCreditGoesToTheLastAttackerWithinTheCreditWindow) {
  struct Case {
    float after;
    bool credited;
  };
  const float window = Health(victim).tuning.killCreditWindow;
  for (Case c : {Case{window - 1.0f, true}, Case{window + 0.2f, false}}) {
    SCOPED_TRACE(c.after);
    deaths.clear();
    // Kills add up on the attacker, so both they and the death list start afresh for each case.
    attacker->kills = 0;
    Health(victim).Respawn(100.0f);
    Frames(40);
    Health(victim).TakeDamage(10.0f, attacker, false);
    Seconds(c.after);
    // This blow names no attacker, so the credit can come just from the earlier 10-point hit, if
    // that is recent enough.
    Health(victim).TakeDamage(1000.0f, nullptr, false);  // a kill zone
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].attacker, c.credited ? attacker : nullptr);
    EXPECT_EQ(attacker->kills, c.credited ? 1 : 0);
  }
}

TEST_F(HealthTest, RespawnRevivesKeepingOrSettingTheMaximum) {
  Health(victim).TakeDamage(150.0f, attacker, false);
  // A negative maximum keeps the old one and refills to it; a positive one, as below, becomes both
  // maximum and current health.
  Health(victim).Respawn(-1.0f);
  EXPECT_TRUE(victim->isAlive);
  EXPECT_EQ(Health(victim).currentHealth, 100.0f);
  EXPECT_EQ(Health(victim).maxHealth, 100.0f);
  EXPECT_EQ(victim->isFallen, 0.0f);
  EXPECT_TRUE(Health(victim).hpGroup->ActiveSelf());
  Health(victim).Respawn(180.0f);
  EXPECT_EQ(Health(victim).maxHealth, 180.0f);
  EXPECT_EQ(Health(victim).currentHealth, 180.0f);
}

TEST_F(HealthTest, PartHitPushesEvenWhenTheIntakeRefuses) {
  auto* part = victim->mainRig->GetComponent<CharacterPart>();
  Health(victim).Respawn(100.0f);  // spawn protection: the hit itself is refused
  float before = victim->mainRig->Velocity().z;
  // The push is applied by the part, apart from the intake's verdict, and shows in the velocity
  // after the next frame.
  part->TakeDamage(15.0f, attacker, {0, 0, 1125});
  Frames(1);
  EXPECT_GT(victim->mainRig->Velocity().z - before, 1.0f);
  EXPECT_EQ(Health(victim).currentHealth, 100.0f);
}

TEST_F(HealthTest, HeadIsTheOnlyHeadshotPart) {
  int heads = 0;
  for (CharacterPart* p : victim->GetComponentsInChildren<CharacterPart>()) {
    if (p->isHead) {
      ++heads;
      EXPECT_EQ(p->transform, victim->headTransform);
    }
  }
  EXPECT_EQ(heads, 1);
  // Takes the reduction out of the sum, so the loss below is the headshot multiplier's alone.
  Health(victim).damageReduceMultiplier = 1.0f;
  // The caller passes no headshot flag: the part works that out from isHead. The empty vector
  // means no push.
  victim->headTransform->gameObject->GetComponent<CharacterPart>()->TakeDamage(20.0f, attacker, {});
  EXPECT_FLOAT_EQ(Health(victim).currentHealth, 100.0f - 20.0f * Health(victim).headshotMultiplier);
}

// A stickman that falls on a corpse goes through it to the floor and stands there; alive again,
// the dead one is solid to the others once more.
TEST_F(HealthTest, TheDeadAreNoFootholdForTheLivingUntilTheyLiveAgain) {
  // Kills directly, without a hit that the gates could refuse.
  Health(victim).Die(nullptr);
  Frames(120);
  engine::Vector3 corpse = victim->mainRig->Position();
  ASSERT_LT(corpse.y, 0.5f) << "the victim lies on the floor";
  CharacterInformation* faller = Spawn(corpse.z, 3);
  // Shifts all bodies by the same amount, so the pose stays whole while the stickman hangs above
  // the corpse.
  for (auto& body : faller->rigidbodies) body->SetPosition(body->Position() + engine::Vector3(0, 1.5f, 0));
  auto lowest = [](CharacterInformation* c) {
    float y = 1e9f;
    for (auto& body : c->rigidbodies) y = std::min(y, body->Position().y);
    return y;
  };
  // A balancing stickman lifts a foot now and then and sets it down again (how high at a given
  // frame the last bits of the physics decide), so what is asked is that in its last second a
  // foot came down to the floor, as low as the attacker's stand (give or take a straight leg
  // against a bent one): on the corpse it would stay about 0.2 higher.
  Frames(120);
  float footDown = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    footDown = std::min(footDown, lowest(faller));
  }
  float corpseTop = -1e9f;
  for (auto& body : victim->rigidbodies) corpseTop = std::max(corpseTop, body->Position().y);
  // The attacker stands on the same floor and serves as the measure. The 0.1 allowance is half of
  // the 0.2 that the corpse would add.
  EXPECT_LT(footDown, lowest(attacker) + 0.1f)
      << "a foot rests on the floor as the attacker's do, not on the corpse (whose top is at " << corpseTop << ")";
  EXPECT_GT(faller->mainRig->Position().y, 0.8f) << "it stands";
  EXPECT_NEAR(faller->mainRig->Position().z, corpse.z, 0.5f) << "right where the corpse lies";
  // Looks up the layers anew at each call, because the victim's layer is not the same dead and
  // alive.
  auto meet = [](CharacterInformation* a, CharacterInformation* b) {
    return engine::Physics::GetLayerCollision(a->mainRig->gameObject->layer, b->mainRig->gameObject->layer);
  };
  EXPECT_FALSE(meet(victim, faller));
  EXPECT_FALSE(meet(victim, attacker));
  Health(victim).Respawn(100.0f);
  EXPECT_TRUE(meet(victim, faller));
  EXPECT_EQ(victim->mainRig->gameObject->layer, kLayer + 1) << "back on its own slot's layer";
}

}  // namespace
