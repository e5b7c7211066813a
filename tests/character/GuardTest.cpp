// The arms' guard: while a stickman stands its muscles hold the arm joints to the content's held
// ranges; long in the air and once dead they let go and the joints the physics steps have only
// their bones' own limits again. (How far the fists then keep from the body is the lab's
// hand_gap, bounded in LabTest.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterMovement.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/platform/ContentNode.h"
#include "support/StickmanFixture.h"

namespace {

class GuardTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    recipe = StickmanRecipe::Parse(
        engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/" + StickmanTemplate::kFileName));
    info = Spawn();
    for (const StickmanRecipe::Bone& bone : recipe.bones) {
      if (!bone.joint || !bone.joint->hold) continue;
      held.push_back({&bone, info->transform->Find(bone.name)->gameObject->GetComponent<engine::RagdollJoint>()});
    }
  }

  // How many of the held joints have their held range (or else their bones' own) right now.
  int Holding() const {
    int n = 0;
    for (const Held& h : held) {
      const StickmanRecipe::Joint& j = *h.bone->joint;
      bool hold = h.joint->lowTwistLimit == j.hold->lowTwist && h.joint->highTwistLimit == j.hold->highTwist &&
                  h.joint->twistLimitSpring.spring == j.hold->spring;
      bool own = h.joint->lowTwistLimit == j.lowTwist && h.joint->highTwistLimit == j.highTwist &&
                 h.joint->twistLimitSpring.spring == j.spring;
      EXPECT_TRUE(hold || own) << h.bone->name << " has limits of neither kind";
      n += hold;
    }
    return n;
  }
  int All() const { return static_cast<int>(held.size()); }

  struct Held {
    const StickmanRecipe::Bone* bone;
    engine::RagdollJoint* joint;
  };
  StickmanRecipe recipe;
  CharacterInformation* info = nullptr;
  std::vector<Held> held;
};

TEST_F(GuardTest, HeldWhileStandingFreeLongInTheAirAndAgainOnLanding) {
  ASSERT_GE(All(), 4) << "both arms' shoulders and elbows hold a guard";
  Seconds(1.0f);
  EXPECT_EQ(Holding(), All()) << "standing";
  info->GetComponent<CharacterMovement>()->Jump(false, false);
  Seconds(recipe.standing.holdWindow / 2);
  EXPECT_EQ(Holding(), All()) << "just off the ground";
  Seconds(recipe.standing.holdWindow);
  ASSERT_FALSE(info->isGrounded);
  EXPECT_EQ(Holding(), 0) << "long in the air the arms swing free";
  Seconds(3.0f);
  ASSERT_TRUE(info->isGrounded);
  EXPECT_EQ(Holding(), All()) << "landed";
}

TEST_F(GuardTest, DeathLetsGoAndARevivalHoldsAgain) {
  Seconds(1.0f);
  Health(info).TakeDamage(1000.0f, nullptr, false);
  Frames(1);
  EXPECT_EQ(Holding(), 0) << "dead";
  Seconds(2.0f);
  EXPECT_EQ(Holding(), 0) << "still dead";
  Health(info).Respawn(100.0f);
  Seconds(2.0f);
  EXPECT_EQ(Holding(), All()) << "revived and standing";
}

}  // namespace
