// A seeded, scripted bout of three real stickmen, played headless for 20 s, ends in exactly the
// state it ended in when the pinned hash was taken: same bodies, same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "support/StickmanFixture.h"

namespace {

// Pinned per architecture: each repeats its own runs exactly, but Debian's ARM64 Bullet and
// compiler fuse multiplies and adds, so from the first step on the last bits, and in 20 s the
// whole bout, differ from x86-64's. Taken on Debian 12 with g++ 12 and Bullet 3.24 (x86-64 in the
// Release and the sanitizer builds alike, ARM64 cross-built and run under qemu-user). Another libm
// or compiler may round differently and end elsewhere.
#if defined(__x86_64__)
constexpr uint64_t kPinnedHash = 0xba8b8e38aa029d94;
#elif defined(__aarch64__)
constexpr uint64_t kPinnedHash = 0x5d3e3b59fc16a7bc;
#else
constexpr uint64_t kPinnedHash = 0;  // none pinned yet: the test says what to pin
#endif

constexpr uint64_t kSeed = 20240611;
constexpr float kBoutSeconds = 20.0f;
constexpr float kWallFace = 8.0f;  // the arena's two walls stand at z = ±kWallFace

enum class Actor { Player, Scripted };
enum class Act { WalkTowards, WalkAway, Jump, Attack };

// What the two scripted stickmen do, from `from` to `to` seconds (a jump happens once, at
// `from`). The player acts through its Controller as a player's pad and buttons do; the other
// through the operations the AI calls. A third stickman is the computer's AI itself, on the
// seeded generator.
struct Cue {
  Actor who;
  Act act;
  float from, to;
};
constexpr Cue kScript[] = {
    {Actor::Player, Act::WalkTowards, 0.5f, 3.0f},
    {Actor::Scripted, Act::WalkTowards, 1.0f, 3.5f},
    {Actor::Player, Act::Jump, 2.0f, 0.0f},
    {Actor::Player, Act::Jump, 2.25f, 0.0f},  // again in the air
    {Actor::Player, Act::Attack, 2.0f, 6.0f},  // from its approach, through its jumps
    {Actor::Scripted, Act::Attack, 3.5f, 6.5f},
    {Actor::Player, Act::WalkAway, 6.5f, 7.5f},  // turns its back
    {Actor::Scripted, Act::Jump, 7.0f, 0.0f},
    {Actor::Scripted, Act::WalkAway, 7.5f, 9.0f},
    {Actor::Player, Act::Jump, 8.0f, 0.0f},
    {Actor::Player, Act::WalkTowards, 9.0f, 12.0f},
    {Actor::Scripted, Act::WalkTowards, 9.5f, 12.0f},
    {Actor::Player, Act::Attack, 10.5f, 14.0f},
    {Actor::Scripted, Act::Attack, 11.0f, 15.0f},
    {Actor::Player, Act::Jump, 13.0f, 0.0f},
    {Actor::Scripted, Act::Jump, 13.3f, 0.0f},
    {Actor::Player, Act::WalkAway, 15.0f, 17.0f},
    {Actor::Player, Act::Jump, 16.0f, 0.0f},
    {Actor::Player, Act::Attack, 17.0f, 20.0f},
    {Actor::Scripted, Act::WalkTowards, 17.0f, 20.0f},
    {Actor::Scripted, Act::Attack, 17.5f, 20.0f},
};

int FrameAt(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }  // frames of 1/60 s

// Plays kScript in the frame's Update, where the player's controls and the AI act.
class BoutScript : public engine::Component {
 public:
  Controller* controller = nullptr;
  CharacterInformation* player = nullptr;
  CharacterInformation* scripted = nullptr;

  void Update() override {
    Intent p = IntentOf(Actor::Player), s = IntentOf(Actor::Scripted);
    DrivePlayer(p);
    DriveScripted(s);
    ++frame_;
  }

 private:
  struct Intent {
    int walk = 0;  // +1 towards the opponent, -1 away from it
    bool jump = false;
    bool attack = false;
  };

  Intent IntentOf(Actor who) const {
    Intent in;
    for (const Cue& c : kScript) {
      if (c.who != who) continue;
      bool during = frame_ >= FrameAt(c.from) && frame_ < FrameAt(c.to);
      switch (c.act) {
        case Act::WalkTowards: in.walk = during ? 1 : in.walk; break;
        case Act::WalkAway: in.walk = during ? -1 : in.walk; break;
        case Act::Jump: in.jump = in.jump || frame_ == FrameAt(c.from); break;
        case Act::Attack: in.attack = in.attack || during; break;
      }
    }
    return in;
  }

  // World z of the way to the opponent: +1 or -1.
  static float Towards(const CharacterInformation* self, const CharacterInformation* other) {
    return other->mainRig->Position().z >= self->mainRig->Position().z ? 1.0f : -1.0f;
  }

  void DrivePlayer(const Intent& in) {
    // The stick's +x is screen-right, which is world -z.
    controller->SetVirtualStick(-static_cast<float>(in.walk) * Towards(player, scripted));
    if (in.jump) controller->Jump();
    if (in.attack) {
      controller->OnHoldButtonAttack();
    } else {
      controller->OnReleaseButtonAttack();
    }
  }

  void DriveScripted(const Intent& in) {
    if (!scripted->isAlive) return;
    auto* step = scripted->GetComponent<CharacterStep>();
    if (in.walk != 0) {
      step->PlayRunAnimation();
      scripted->GetComponent<CharacterMovement>()->Move(static_cast<float>(in.walk) * Towards(scripted, player));
    } else {
      step->StopRunAnimation();
    }
    if (in.jump) scripted->GetComponent<AIController>()->AIJump();
    if (in.attack) {
      scripted->GetComponentInChildren<AimHelper>()->TargetAim(player->mainRig->Position());
      scripted->GetComponent<CharacterFighting>()->Attack();
    }
  }

  int frame_ = 0;
};

// FNV-1a, 64 bits, over the raw bits of each float: no rounding, so any change shows.
class StateHash {
 public:
  void Add(float f) {
    uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) {
      value_ ^= (bits >> (8 * i)) & 0xffu;
      value_ *= 0x100000001b3ull;
    }
  }
  void Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const engine::Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

std::string Hex(uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, v);
  return text;
}

class DeterminismTest : public StickmanFixture {
 protected:
  struct Outcome {
    uint64_t hash = 0;
    size_t bodies = 0;
    float damage[3] = {};  // dealt by the player, the scripted one, the AI
    float highestPlayer = 0.0f;  // of the player's main body, world units
    float widest = 0.0f;         // |z| over every body and frame
    bool finite = true;
  };

  // A fresh scene and arena each time, so that one test can play the bout twice.
  Outcome PlayBout() {
    StickmanFixture::TearDown();
    StickmanFixture::SetUp();
    engine::Random::InitState(kSeed);
    engine::Time::SetFixedDeltaTime(kFrame);
    engine::Time::SetTimeScale(1.0f);
    Block("WallNear", {0, 5, -kWallFace - 0.5f}, {2, 10, 1});
    Block("WallFar", {0, 5, kWallFace + 0.5f}, {2, 10, 1});

    CharacterInformation* fighters[3] = {Spawn(-2.5f, 0), Spawn(2.5f, 1), Spawn(6.0f, 2)};
    std::vector<CharacterInformation*> all(std::begin(fighters), std::end(fighters));
    for (CharacterInformation* c : fighters) {
      auto* ai = c->GetComponent<AIController>();
      ai->RegisterEnemies(all);
      ai->SetEnabled(c == fighters[2]);
    }
    auto* controls = scene->CreateObject("Controls");
    auto* controller = controls->AddComponent<Controller>();
    controller->SetControl(fighters[0], all);
    controller->ShowController();
    auto* script = controls->AddComponent<BoutScript>();
    script->controller = controller;
    script->player = fighters[0];
    script->scripted = fighters[1];

    Outcome out;
    for (int f = 0; f < FrameAt(kBoutSeconds); ++f) {
      scene->Frame(kFrame);
      out.highestPlayer = std::max(out.highestPlayer, fighters[0]->mainRig->Position().y);
      for (CharacterInformation* c : fighters) {
        for (auto& body : c->rigidbodies) out.widest = std::max(out.widest, std::fabs(body->Position().z));
      }
    }

    // Stickmen in the order they were made, each one's bodies in the order of its tree.
    StateHash hash;
    for (CharacterInformation* c : fighters) {
      for (engine::Rigidbody* body : c->GetComponentsInChildren<engine::Rigidbody>(true)) {
        hash.Add(body->Position());
        hash.Add(body->Rotation());
        hash.Add(body->Velocity());
        hash.Add(body->AngularVelocity());
        out.finite = out.finite && body->Position().IsFinite() && body->Velocity().IsFinite();
        ++out.bodies;
      }
    }
    EXPECT_EQ(out.bodies, scene->FindObjectsOfType<engine::Rigidbody>(true).size()) << "a body outside the stickmen";
    for (int i = 0; i < 3; ++i) out.damage[i] = fighters[i]->damage;
    out.hash = hash.Value();
    return out;
  }
};

TEST_F(DeterminismTest, ScriptedBoutEndsInThePinnedState) {
  Outcome out = PlayBout();
  // The script still makes a fight of it, so the pinned state is worth pinning.
  EXPECT_EQ(out.bodies, 33u);
  EXPECT_TRUE(out.finite);
  EXPECT_GT(out.damage[0], 0.0f) << "the player's punches never landed";
  EXPECT_GT(out.damage[1], 0.0f) << "the scripted stickman's punches never landed";
  EXPECT_GT(out.highestPlayer, 2.0f) << "the player never jumped";
  // A limb knocked against a wall may sink into its face for a moment; past its middle it went through.
  EXPECT_LT(out.widest, kWallFace + 0.5f) << "a body went through a wall";
  EXPECT_EQ(out.hash, kPinnedHash)
      << "The bout ended in another state: its hash is now " << Hex(out.hash) << ".\n"
      << "If BoutRepeatsWithinOneProcess fails too, the simulation is not deterministic (an unseeded draw, "
         "an uninitialised value, an order that follows addresses): fix that, do not re-pin.\n"
      << "If this change is meant to alter the simulation (physics, stickman content or tuning, the AI), "
         "set kPinnedHash to "
      << Hex(out.hash) << " for this architecture in tests/combat/DeterminismTest.cpp.";
}

// Two bouts in one process, the second on a clock, ids and generator already run on: any state
// that leaks from one bout into the next shows here as well as in the pinned hash.
TEST_F(DeterminismTest, BoutRepeatsWithinOneProcess) {
  Outcome first = PlayBout();
  Outcome second = PlayBout();
  EXPECT_EQ(Hex(first.hash), Hex(second.hash));
}

}  // namespace
