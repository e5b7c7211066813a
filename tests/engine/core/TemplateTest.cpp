/*
 * Checks that a template's builder finishes its whole object tree before any Awake runs, that
 * peeking reads component values without waking anything, and that templates registered inside a
 * library scope vanish with it. The tests share one crate template, whose part records on waking
 * whether its child was already there.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"

#include <memory>
#include "support/SceneFixture.h"

namespace {

struct Part : engine::Behaviour {
  int price = 0;
  bool sawSibling = false;
  // The builder adds Part before it creates Lid, so an Awake run straight from AddComponent would
  // count 0 children and leave this false.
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
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->price, 250);
  EXPECT_FALSE(a->gameObject->ActiveInHierarchy());
  EXPECT_FALSE(a->sawSibling) << "a peeked template is never awakened";
  EXPECT_TRUE(scene->FindObjectsOfType<Part>().empty());
}

// A game registers templates that capture its assets, over templates someone else already holds
// (the benchmarks build a bare arena, then a whole game, then the arena again): the holder keeps
// its own template, and the game's go with the game, assets released.
TEST_F(TemplateTest, AScopedGamesTemplatesGoWithItAndLeaveTheEarlierOnesInPlace) {
  // Reads the price from a new instance rather than a peek, so each call leaves another object in
  // the scene.
  auto price = [](const engine::Template* t) { return t->Instantiate()->GetComponent<Part>()->price; };
  engine::TemplateLibrary::Register(crate);
  const engine::Template* held = engine::TemplateLibrary::Find("Crate");
  // Weak, so the test itself does not keep the asset alive: once the block ends, only a surviving
  // copy of the builder lambda could.
  std::weak_ptr<int> gameAsset;
  {
    engine::TemplateLibrary::Scope game;
    EXPECT_EQ(engine::TemplateLibrary::Find("Crate"), nullptr) << "the game sees only its own templates";
    auto asset = std::make_shared<int>(99);
    gameAsset = asset;
    engine::TemplateLibrary::Register(engine::Template(
        "Crate", [asset](engine::GameObject& root) { root.AddComponent<Part>()->price = *asset; }));
    EXPECT_EQ(price(engine::TemplateLibrary::Find("Crate")), 99);
    EXPECT_EQ(price(held), 250) << "the earlier template was replaced under its holder";
  }
  EXPECT_TRUE(gameAsset.expired()) << "a template outlived the game whose asset it captured";
  // Compares addresses, not names: a re-registered copy called Crate would fail here.
  EXPECT_EQ(engine::TemplateLibrary::Find("Crate"), held);
  EXPECT_EQ(price(held), 250);
  // Registration is static and outlasts the fixture's crate, so it is emptied for later tests.
  engine::TemplateLibrary::Clear();
}

}  // namespace
