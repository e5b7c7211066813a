/*
 * Simulates the same busy scene twice and demands exactly equal end poses. Run() builds everything
 * anew, so a difference between the two runs must come from the engine, for example from state
 * that outlives a world or from an order that depends on addresses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/RagdollJoint.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

namespace {

class DeterminismTest : public physics_test::PhysicsFixture {
 protected:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    // Compares the floats without a tolerance, so even a rounding difference in one component
    // fails the test.
    bool operator==(const Pose&) const = default;
  };

  // A pile of crates and balls, a hanging chain and a kick, in a fresh world each time.
  std::vector<Pose> Run() {
    // The old world leaves the scene before it is freed, and the new scene is in place before the
    // new world joins it.
    scene->RemoveSystem(world.get());
    world.reset();
    scene = std::make_unique<engine::Scene>();
    world = std::make_unique<engine::PhysicsWorld>();
    scene->AddSystem(world.get());
    Floor();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
      // Leaves gaps of 0.1 between neighbours and shifts them by 0, 0.13 or 0.26 in z, so the
      // column does not stand straight.
      Vector3 at{0, 0.5f + 0.6f * static_cast<float>(i), 0.13f * static_cast<float>(i % 3)};
      bodies.push_back(i % 2 ? Box("Crate", at, {0.5f, 0.5f, 0.5f}, 1.0f + static_cast<float>(i % 3))
                             : Ball("Ball", at, 0.25f));
    }
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
      Rigidbody* link = Box("Link", {0, 6.0f - 0.4f * static_cast<float>(i), 3}, {0.1f, 0.4f, 0.1f});
      auto* j = link->gameObject->AddComponent<engine::RagdollJoint>();
      j->anchor = {0, 0.2f, 0};
      // Null for the first link, which ties it to the world; the others hang from the link before.
      j->connectedBody = previous;
      j->swing1Limit = j->swing2Limit = 0.0f;
      bodies.push_back(link);
      previous = link;
    }
    Step(30);
    // After the loop, previous is the lowest link, the free end of the chain.
    previous->AddForce({0, 0, -8}, engine::ForceMode::VelocityChange);
    Seconds(4.0f);
    std::vector<Pose> poses;
    for (Rigidbody* b : bodies) poses.push_back({b->Position(), b->Rotation()});
    return poses;
  }
};

TEST_F(DeterminismTest, TwoRunsOfTheSameSceneEndInIdenticalPoses) {
  std::vector<Pose> first = Run();
  std::vector<Pose> second = Run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]) << "body " << i;
  }
  bool moved = false;
  for (const Pose& p : first) moved = moved || p.position.y < 0.5f;
  EXPECT_TRUE(moved) << "the pile fell over";
}

}  // namespace
