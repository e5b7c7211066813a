/*
 * Places colliders in a scene and asks Physics for the nearest hit of a ray or for the colliders
 * that overlap a sphere. All but one of the tests run no step, so the queries themselves must take
 * in objects just made, moved or given another layer. Masks narrow both kinds of query, and rays
 * also skip the ignore layer whatever the mask says.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace {

class QueryTest : public physics_test::PhysicsFixture {};

bool Contains(const std::vector<Collider*>& list, const Collider* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

TEST_F(QueryTest, ARayReturnsTheNearestHitSkippingLayerTwo) {
  Wall("Ignored", {0, 1, 2}, {1, 1, 0.2f}, Physics::kIgnoreRaycastLayer);
  Collider* nearWall = Wall("Near", {0, 1, 5}, {1, 1, 0.2f}, 3);
  Collider* farWall = Wall("Far", {0, 1, 9}, {1, 1, 0.2f});

  auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nearWall);
  EXPECT_EQ(hit->rigidbody, nullptr);
  // The wall is 0.2 thick and centred at 5, so its near face is at 4.9.
  EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 4.9f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  // This mask leaves out layer 3 alone and so admits the layer of the wall at z 2, yet the ray
  // still passes over that wall.
  hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, ~(1u << 3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, farWall) << "the mask leaves out layer 3";

  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.0f)) << "too short";
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, -1})) << "nothing behind";
  RaycastHit plain;
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, plain));
  EXPECT_EQ(plain.collider, nearWall);
}

TEST_F(QueryTest, ARayNamesTheChildColliderOfABodyItHits) {
  engine::GameObject* root = Object("Weapon", {0, 1, 5});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  // The children have no Rigidbody of their own; their colliders belong to the one on the root, so
  // a hit reports the child's collider together with the root's body.
  engine::GameObject* grip = Object("Grip", {0, 1, 4}, &root->transform);
  auto* gripBox = grip->AddComponent<engine::BoxCollider>();
  gripBox->size = {0.2f, 0.2f, 0.2f};
  engine::GameObject* barrel = Object("Barrel", {0, 1, 6}, &root->transform);
  auto* barrelBox = barrel->AddComponent<engine::BoxCollider>();
  barrelBox->size = {0.2f, 0.2f, 0.2f};

  auto fromFront = Physics::Raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(fromFront);
  EXPECT_EQ(fromFront->collider, gripBox);
  EXPECT_EQ(fromFront->rigidbody, body);
  auto fromBack = Physics::Raycast({0, 1, 10}, {0, 0, -1});
  ASSERT_TRUE(fromBack);
  EXPECT_EQ(fromBack->collider, barrelBox);
  // Coming from behind, the ray meets the barrel's far face at 6.1: 10 - 6.1 = 3.9.
  EXPECT_NEAR(fromBack->distance, 3.9f, 1e-3f);
}

// Objects are sorted out by layer before the narrow phase where they have one collider; a body of
// several judges each child, and a layer changed since the last step counts at once.
TEST_F(QueryTest, MasksJudgeEachChildOfABodyAndALayerChangedJustNow) {
  engine::GameObject* root = Object("Weapon", {0, 1, 5});
  root->AddComponent<engine::Rigidbody>()->isKinematic = true;
  engine::GameObject* grip = Object("Grip", {0, 1, 4}, &root->transform);
  grip->layer = 4;
  grip->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  engine::GameObject* barrel = Object("Barrel", {0, 1, 6}, &root->transform);
  barrel->layer = 5;
  auto* barrelBox = barrel->AddComponent<engine::BoxCollider>();
  barrelBox->size = {0.2f, 0.2f, 0.2f};
  Collider* wall = Wall("Wall", {0, 1, 9}, {1, 1, 0.2f}, 6);

  // The grip's near face at 3.9 comes before the barrel's at 5.9, so the ray has to pass through
  // one child of the body and still hit another.
  auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, ~(1u << 4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, barrelBox) << "the grip's layer is masked out, the barrel's is not";
  EXPECT_TRUE(Contains(Physics::OverlapSphere({0, 1, 6}, 0.5f, 1u << 5), barrelBox));

  hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, 1u << 6);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  // No step runs between this change and the queries, so a layer remembered from before would
  // still match and fail the test.
  wall->gameObject->layer = 7;
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, 1u << 6));
  EXPECT_FALSE(Contains(Physics::OverlapSphere({0, 1, 9}, 0.5f, 1u << 6), wall));
  wall->gameObject->layer = Physics::kIgnoreRaycastLayer;
  // Starting at 8 puts the weapon behind the ray and leaves the wall at 9 as the one thing ahead.
  EXPECT_FALSE(Physics::Raycast({0, 1, 8}, {0, 0, 1}));
  EXPECT_TRUE(Contains(Physics::OverlapSphere({0, 1, 9}, 0.5f), wall)) << "layer two only hides from rays";
}

TEST_F(QueryTest, OverlapFindsABoxWhoseVolumeReachesIntoTheSphere) {
  // Centre 1.4 from the sphere's, near face 0.9 from it: inside a sphere of radius 1.
  Collider* reaching = Wall("Reaching", {0, 0, 1.4f}, {1, 1, 1});
  // Its near face is at -1.6 + 0.5 = -1.1, just beyond the radius.
  Collider* outside = Wall("Outside", {0, 0, -1.6f}, {1, 1, 1});
  // Lies wholly within the sphere and does not touch its surface, so it must be found by volume
  // and not by a crossing.
  Collider* inside = Wall("Inside", {0, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, 7);
  // The corner of this box is 1.06 from the centre though its faces' planes come within 0.75.
  Collider* corner = Wall("Corner", {0, 1.25f, 1.25f}, {1, 1, 1});

  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1.0f);
  EXPECT_TRUE(Contains(found, reaching));
  EXPECT_TRUE(Contains(found, inside));
  EXPECT_FALSE(Contains(found, outside));
  EXPECT_FALSE(Contains(found, corner)) << "a test of bounds alone would count it";

  found = Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << 7));
  EXPECT_FALSE(Contains(found, inside));
  EXPECT_TRUE(Contains(found, reaching));
}

TEST_F(QueryTest, QueriesSeeObjectsMadeAndMovedSinceTheLastStep) {
  Step();
  Collider* wall = Wall("New", {0, 0, 3}, {1, 1, 0.2f});
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  engine::Rigidbody* ball = Ball("Ball", {0, 0, 10}, 0.5f);
  // Made at 10 and moved to 1 without a step: a query using the old place would meet the wall's
  // face at 2.9 first.
  ball->SetPosition({0, 0, 1});
  hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, ball);
  EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);
  EXPECT_TRUE(Contains(Physics::OverlapSphere({0, 0, 0}, 0.6f), ball->gameObject->GetComponent<Collider>()));
}

}  // namespace
