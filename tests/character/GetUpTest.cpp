// A stickman that lies on the floor gets back onto its feet: when, and when not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/StickmanFixture.h"
#include "character/CharacterGetUp.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStanding.h"
#include "engine/physics/Rigidbody.h"

namespace {

class GetUpTest : public StickmanFixture {
 protected:
  // Lying on its back with no lift of its own, so only the get-up can raise it.
  CharacterInformation* Lying(float z = 0.0f, int slot = 0) {
    CharacterInformation* info = SpawnLying(z, slot);
    info->GetComponent<CharacterStanding>()->tuning.standForceMultiplier = 0.0f;
    return info;
  }
  static float HeadY(CharacterInformation* info) { return info->headTransform->Position().y; }
  static const StickmanRecipe::GetUp& Tuning(CharacterInformation* info) {
    return info->GetComponent<CharacterGetUp>()->tuning;
  }
  // Runs `seconds`, calling `each` before every frame.
  void Run(float seconds, const std::function<void()>& each) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      each();
      Frames(1);
    }
  }
};

TEST_F(GetUpTest, DownForItsTimeItIsOnItsFeetWithinHalfASecond) {
  CharacterInformation* info = Lying();
  const float down = Tuning(info).downSeconds;
  Seconds(down - 0.2f);
  EXPECT_LT(HeadY(info), 0.5f) << "still lying before its time";
  float highest = 0.0f;
  // It counts as down once it has come to rest on the floor, a few tenths after it is put there.
  Run(0.6f + Tuning(info).seconds, [&] { highest = std::max(highest, HeadY(info)); });
  EXPECT_GT(highest, 1.3f) << "on its feet by the get-up alone";
  EXPECT_EQ(info->GetComponent<CharacterGetUp>()->getUps, 1);
  // Standing, its own lift holds it there.
  info->GetComponent<CharacterStanding>()->tuning.standForceMultiplier = 1.0f;
  Seconds(1.5f);
  EXPECT_GT(HeadY(info), 1.3f);
}

TEST_F(GetUpTest, NoGetUpWhileThrownHitOrOffTheFloor) {
  struct Case {
    const char* name;
    std::function<void(GetUpTest&, CharacterInformation*)> hold;  // before every frame
    const char* floorTag;
  };
  const Case cases[] = {
      {"thrown: sliding fast along the floor",
       [](GetUpTest&, CharacterInformation* c) {
         for (auto& b : c->rigidbodies) b->SetVelocity({0, b->Velocity().y, 4.0f});
       },
       "Ground"},
      {"a blow still pushing it", [](GetUpTest& t, CharacterInformation* c) { t.Health(c).sinceDamage = 0.0f; }, "Ground"},
      {"on no floor of the arena (in the air as far as standing goes)", nullptr, "Untagged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->DestroyAllImmediate();
    Block("Slab", {0, -0.5f, 0}, {2, 1, 400}, c.floorTag);
    CharacterInformation* info = Lying();
    Run(3.0f, [&] {
      if (c.hold) c.hold(*this, info);
    });
    EXPECT_LT(HeadY(info), 0.6f);
    EXPECT_EQ(info->GetComponent<CharacterGetUp>()->getUps, 0);
  }
}

TEST_F(GetUpTest, PinnedUnderAnotherLivingStickmanItPushesFree) {
  CharacterInformation* under = Lying(0.0f, 0);
  CharacterInformation* over = SpawnLying(0.0f, 1);
  over->GetComponent<CharacterStanding>()->tuning.standForceMultiplier = 0.0f;
  over->GetComponent<CharacterGetUp>()->tuning.downSeconds = 1e9f;  // it lies on, a dead weight
  for (auto& b : over->rigidbodies) b->SetPosition(b->Position() + engine::Vector3(0, 0.3f, 0.1f));
  Seconds(Tuning(under).downSeconds - 0.2f);
  EXPECT_LT(HeadY(under), 0.5f);
  float highest = 0.0f;
  Run(Tuning(under).seconds + 0.6f, [&] { highest = std::max(highest, HeadY(under)); });
  EXPECT_GT(highest, 1.3f) << "the one underneath got up from under it";
}

// Thrown into the air tipped over, with no blow on it, it turns feet-down and lands on its feet.
TEST_F(GetUpTest, InTheAirItTurnsFeetDownAndLandsOnItsFeet) {
  engine::GameObject* go =
      LabStage::GameTemplate().Instantiate({0, 2.5f, 0}, engine::Quaternion::Euler(-70.0f, 0.0f, 0.0f));
  go->SetLayerRecursively(kLayer);
  auto* info = go->GetComponent<CharacterInformation>();
  Health(info).Respawn(100.0f);
  float lowestHead = 1e9f;
  bool landed = false;
  Run(2.5f, [&] {
    landed = landed || info->isSupported;
    if (landed) lowestHead = std::min(lowestHead, HeadY(info));
  });
  ASSERT_TRUE(landed);
  EXPECT_GT(lowestHead, 0.6f) << "it never lay on the floor (on its side the head comes down to 0.4)";
  EXPECT_GT(HeadY(info), 1.3f);
}

}  // namespace
