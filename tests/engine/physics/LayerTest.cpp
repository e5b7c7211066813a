/*
 * Drops boxes onto floors and ledges of chosen layers, runs simulated time and judges from the
 * height they end at whether two layers collide. The last two tests skip the simulation and ask
 * the table itself after loading it from JSON. The table is static state of Physics, so each test
 * starts from the base fixture's reset plus the four pairs that SetUp turns off.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"

using engine::Physics;
using engine::Rigidbody;

namespace {

constexpr int kStickman = 9;

class LayerTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // The base SetUp resets the table, so this must follow it. Layers 9 to 12 each stop colliding
    // with themselves, while a mixed pair such as 9 and 10 still collides.
    for (int layer = 9; layer <= 12; ++layer) Physics::SetLayerCollision(layer, layer, false);
  }
  // Where a box dropped from 1 unit up is after a second: on the floor (0.25) or fallen through.
  float Landed(Rigidbody* b) { return b->Position().y; }
};

TEST_F(LayerTest, AStickmanLayerPassesThroughItselfButNotDefault) {
  Floor(kStickman);
  Wall("Ledge", {5, 0.5f, 0}, {2, 1, 2}, Physics::kDefaultLayer);
  Rigidbody* same = Box("same", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Rigidbody* onLedge = Box("onLedge", {5, 2, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Rigidbody* plain = Box("plain", {2, 1, 0}, {0.5f, 0.5f, 0.5f}, 1, Physics::kDefaultLayer);
  Seconds(1.0f);
  // The floor slab reaches from y 0 down to -1, so a centre below -1 has gone right through it.
  EXPECT_LT(Landed(same), -1.0f);
  // The ledge's top is at 0.5 + 0.5 = 1 and half the box is 0.25, so it rests at 1.25.
  EXPECT_NEAR(Landed(onLedge), 1.25f, 0.02f);
  EXPECT_NEAR(Landed(plain), 0.25f, 0.02f);
}

TEST_F(LayerTest, TwoBodiesOfOneStickmanOverlapFreelyWhileOtherStickmenCollide) {
  Floor();
  Rigidbody* a = Box("a", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Rigidbody* b = Box("b", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Rigidbody* c = Box("c", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Rigidbody* d = Box("d", {3, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman + 1);
  Seconds(1.5f);
  EXPECT_NEAR(a->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(b->Position().y, 0.25f, 0.05f) << "fell into its own stickman's body";
  EXPECT_NEAR(c->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(d->Position().y, 0.75f, 0.03f) << "rests on another stickman";
}

TEST_F(LayerTest, AnObjectsLayerChangedAtRunTimeTakesEffectAtTheNextStep) {
  Floor(kStickman);
  Rigidbody* resting = Box("resting", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, Physics::kDefaultLayer);
  Rigidbody* falling = Box("falling", {3, 3, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Seconds(0.3f);
  ASSERT_NEAR(resting->Position().y, 0.25f, 0.02f);
  // It must still be in the air here, or the later landing would not prove that the new layer took
  // effect.
  ASSERT_GT(falling->Position().y, 2.0f);
  resting->gameObject->layer = kStickman;
  falling->gameObject->layer = Physics::kDefaultLayer;
  Seconds(1.0f);
  EXPECT_LT(resting->Position().y, -0.5f) << "a body already touching lets go";
  EXPECT_NEAR(falling->Position().y, 0.25f, 0.02f) << "a falling body now lands";
}

TEST_F(LayerTest, AChangeOfTheTableReachesBodiesAlreadyTouching) {
  Floor();
  Rigidbody* box = Box("box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, kStickman);
  Seconds(0.3f);
  ASSERT_NEAR(box->Position().y, 0.25f, 0.02f);
  Physics::SetLayerCollision(kStickman, Physics::kDefaultLayer, false);
  Seconds(0.5f);
  EXPECT_LT(box->Position().y, -0.5f);
}

TEST_F(LayerTest, ATableFromContentListsThePairsThatDoNotCollide) {
  // Clears the pairs SetUp turned off, so that 9 against 9 can come out false only through the
  // loaded table.
  Physics::ResetLayerCollision();
  auto table = engine::ContentNode::FromJson(nlohmann::json::parse(R"({"ignore": [[9, 9], [10, 12]]})"), "physics.json");
  Physics::LoadLayerCollision(table);
  EXPECT_FALSE(Physics::GetLayerCollision(9, 9));
  // The table lists this pair as [10, 12]; asking in the other order shows that it is symmetric.
  EXPECT_FALSE(Physics::GetLayerCollision(12, 10));
  EXPECT_TRUE(Physics::GetLayerCollision(9, 10));
  EXPECT_TRUE(Physics::GetLayerCollision(0, 9));
  EXPECT_EQ(Physics::LayerCollisionMask(9) & (1u << 9), 0u);
}

TEST_F(LayerTest, AMalformedTableNamesTheFileAndFieldAndChangesNothing) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (Case c : {Case{R"({"ignore": [[9, 9], [10, 40]]})", "ignore[1][1]"}, Case{R"({"ignore": [[9]]})", "ignore[0]"},
                 Case{R"({"ignor": []})", "ignore"}, Case{R"({"ignore": [[9, "x"]]})", "ignore[0][1]"}}) {
    SCOPED_TRACE(c.json);
    Physics::ResetLayerCollision();
    try {
      Physics::LoadLayerCollision(engine::ContentNode::FromJson(nlohmann::json::parse(c.json), "physics.json"));
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.File(), "physics.json");
      EXPECT_EQ(e.Field(), c.field);
    }
    // In the first case the valid pair [9, 9] stands before the bad one, so this fails if pairs
    // are applied before the whole table has been checked.
    EXPECT_TRUE(Physics::GetLayerCollision(9, 9));
  }
}

}  // namespace
