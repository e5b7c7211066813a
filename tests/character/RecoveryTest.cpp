// A body gone non-finite: the stickman is put back together where it stood, health kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/RagdollPose.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Poisons the velocity of every body but the main one with NaN, then checks that RagdollPose
// rebuilds the whole figure within two frames. However many bodies went bad, one rebuild and one
// log line are expected.
class RecoveryTest : public StickmanFixture {};

TEST_F(RecoveryTest, NonFiniteBodyRebuildsTheWholeStickmanOnce) {
  CharacterInformation* info = Spawn(3.0f);
  Seconds(1.5f);
  Health(info).TakeDamage(30.0f, nullptr, false);
  // Read before the damage to the bodies, as the place the rebuilt stickman is compared with.
  engine::Vector3 stood = info->GetComponent<RagdollPose>()->LastStand();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto& b : info->rigidbodies) {
    if (b.get() != info->mainRig) b->SetVelocity({nan, nan, nan});
  }
  // Leaves only the lines logged during the next two frames to be counted.
  engine::Log::ClearLines();
  Frames(2);
  int lines = 0;
  for (const std::string& line : engine::Log::Lines()) lines += line.find("put back together") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(info->GetComponent<RagdollPose>()->RebuildCount(), 1);
  for (auto& b : info->rigidbodies) {
    EXPECT_TRUE(b->Position().IsFinite());
    EXPECT_TRUE(b->Velocity().IsFinite());
  }
  EXPECT_NEAR(info->mainRig->Position().z, stood.z, 0.1f);
  // The 30 points taken earlier stay lost: a rebuild does not heal.
  EXPECT_EQ(Health(info).currentHealth, 70.0f);
  EXPECT_TRUE(info->isAlive);
  Seconds(2.0f);
  EXPECT_GT(info->headTransform->Position().y, 1.2f);  // standing again
}

}  // namespace
