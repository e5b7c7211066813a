/*
 * Checks that a template wakes its tree only after the builder has finished, and that peeking
 * yields one shared, inactive instance. The builder adds Part before the lid, and Part notes in
 * Awake whether it has exactly one child, so waking too early leaves sawSibling false.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "support/SceneFixture.h"

namespace {

struct Part : engine::Behaviour {
  int price = 0;
  bool sawSibling = false;
  void Awake() override { sawSibling = gameObject->transform.ChildCount() == 1; }
};

class TemplateTest : public testing_support::SceneFixture {
 protected:
  engine::Template crate{"Crate", [](engine::GameObject& root) {
                           root.AddComponent<Part>()->price = 250;
                           engine::Scene::Current()->CreateObject("Lid", &root.transform);
                         }};
};

TEST_F(TemplateTest, InstantiatedTreeWakesOnlyWhenComplete) {
  engine::GameObject* go = crate.Instantiate({1, 2, 3}, engine::Quaternion::Identity());
  auto* part = go->GetComponent<Part>();
  EXPECT_TRUE(part->sawSibling) << "Awake ran before the builder finished the tree";
  EXPECT_EQ(go->transform.Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(go->name, "Crate");
}

TEST_F(TemplateTest, PeekBuildsOnceInactiveAndNeverSimulates) {
  Part* a = crate.Peek<Part>();
  Part* b = crate.Peek<Part>();
  ASSERT_NE(a, nullptr);
  // The same pointer twice means the second peek reused the first tree.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->price, 250);
  EXPECT_FALSE(a->gameObject->ActiveInHierarchy());
  EXPECT_FALSE(a->sawSibling) << "a peeked template is never awakened";
  // The search passes over inactive objects by default, so a peeked template stays hidden from it.
  EXPECT_TRUE(scene->FindObjectsOfType<Part>().empty());
}

}  // namespace
