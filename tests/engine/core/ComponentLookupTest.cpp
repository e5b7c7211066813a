/*
 * Checks two things a scene does with components: finding them by type, also by an interface they
 * only inherit, and calling their update methods in order. Ticker and LateOnly append each call to
 * one shared log. A callback test steps frames, takes the log and compares it whole, so a missing,
 * extra or misplaced call fails it. Entries pile up until Take() empties the log, so each step
 * takes them before the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "support/CallLogFixture.h"

using engine::GameObject;

namespace {

using testing_support::Calls;
Calls& gCalls = testing_support::CallLog();

// An interface a component carries besides its component base, so casts to it move the pointer.
struct Hurtable {
  virtual ~Hurtable() = default;
  virtual int Armour() const = 0;
  // Read through the looked-up pointer: one left at the component's own address would not find 7
  // here.
  int hurtTag = 7;
};

struct Plain : engine::Behaviour {};
struct Crate : engine::Behaviour, Hurtable {
  int Armour() const override { return 3; }
};
// Overrides 3 with 9, so a result of 9 shows that a call through Hurtable reaches the most derived
// class.
struct ArmouredCrate : Crate {
  int Armour() const override { return 9; }
};

// Records its calls; `onUpdate` runs in its Update.
class Ticker : public engine::Behaviour {
 public:
  explicit Ticker(std::string n) : n_(std::move(n)) {}
  void FixedUpdate() override { gCalls.push_back(n_ + ".Fixed"); }
  void Update() override {
    gCalls.push_back(n_ + ".Update");
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string n_;
};

// Added between b and c in the order test, yet logged after c.Update: the phase comes first,
// creation order only counts within it.
class LateOnly : public engine::Behaviour {
 public:
  void LateUpdate() override { gCalls.push_back("late.Late"); }
};

class ComponentLookupTest : public testing_support::CallLogFixture {};

// Each lookup is asked twice: the first answer comes from dynamic_cast, the second from the table.
TEST_F(ComponentLookupTest, LookupsByTypeAgreeWithDynamicCastEveryTime) {
  GameObject* go = scene->CreateObject("a");
  Plain* plain = go->AddComponent<Plain>();
  ArmouredCrate* crate = go->AddComponent<ArmouredCrate>();
  GameObject* other = scene->CreateObject("b");
  Crate* lone = other->AddComponent<Crate>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Hurtable* h = go->GetComponent<Hurtable>();
    ASSERT_EQ(h, dynamic_cast<Hurtable*>(crate));
    // Through void* the raw addresses are compared. They must differ, or the lookup could pass
    // without adjusting the pointer at all.
    EXPECT_NE(static_cast<void*>(h), static_cast<void*>(static_cast<engine::Component*>(crate)));
    EXPECT_EQ(h->Armour(), 9);
    EXPECT_EQ(h->hurtTag, 7);
    EXPECT_EQ(go->GetComponent<Crate>(), crate);
    EXPECT_EQ(go->GetComponent<Plain>(), plain);
    EXPECT_EQ(other->GetComponent<Hurtable>(), dynamic_cast<Hurtable*>(lone));
    // Asking for a base finds a derived component, but not the reverse: a plain Crate is no
    // ArmouredCrate. The second pass checks that a "none" answer holds too.
    EXPECT_EQ(other->GetComponent<ArmouredCrate>(), nullptr);
    EXPECT_EQ(other->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(scene->FindObjectsOfType<Hurtable>(), (std::vector<Hurtable*>{h, dynamic_cast<Hurtable*>(lone)}));
    EXPECT_EQ(scene->FindObjectsOfType<engine::Behaviour>().size(), 3u);
  }
}

TEST_F(ComponentLookupTest, CollectingNewOnesAddsOnlyWhatWasMadeSinceAndSkipsTheDestroyed) {
  std::vector<engine::Ref<Crate>> crates;
  // Carries the progress from call to call. From 0 the first call takes what exists; the second,
  // with nothing made since, adds nothing.
  uint64_t seen = 0;
  Crate* first = scene->CreateObject("a")->AddComponent<Crate>();
  scene->CollectNewOfType(crates, seen);
  ASSERT_EQ(crates.size(), 1u);
  scene->CollectNewOfType(crates, seen);
  EXPECT_EQ(crates.size(), 1u);

  GameObject* hidden = scene->CreateObject("hidden");
  hidden->SetActive(false);
  Crate* inactive = hidden->AddComponent<ArmouredCrate>();
  GameObject* gone = scene->CreateObject("gone");
  gone->AddComponent<Crate>();
  scene->CreateObject("plain")->AddComponent<Plain>();
  // No frame runs before the next collection, so a component must be skipped as soon as its object
  // is destroyed. Of the two crates made since, only the inactive one is added: 1 + 1 = 2.
  engine::Destroy(gone);
  scene->CollectNewOfType(crates, seen);
  ASSERT_EQ(crates.size(), 2u);
  EXPECT_EQ(crates[0].get(), first);
  EXPECT_EQ(crates[1].get(), inactive);
}

TEST_F(ComponentLookupTest, CallbacksGoInCreationOrderToEnabledComponentsOnly) {
  GameObject* go = scene->CreateObject("a");
  Ticker* a = go->AddComponent<Ticker>("a");
  Ticker* b = go->AddComponent<Ticker>("b");
  go->AddComponent<LateOnly>();
  Ticker* c = go->AddComponent<Ticker>("c");
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update", "late.Late"}));

  // Disabled and enabled again, a component keeps its place in the order.
  a->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"b.Fixed", "c.Fixed", "b.Update", "c.Update", "late.Late"}));
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update", "late.Late"}));

  // Enabled during the pass: a later one is called in the same pass, an earlier one from the next.
  a->SetEnabled(false);
  c->SetEnabled(false);
  b->onUpdate = [&] {
    a->SetEnabled(true);
    c->SetEnabled(true);
    // Runs once only. Left in place, it would turn c back on in the later step where a has just
    // disabled it.
    b->onUpdate = nullptr;
  };
  Frames(1);
  // The fixed pass was over before b's Update enabled the others, so neither has a Fixed entry. In
  // the update pass a's turn had gone by and c's was still to come.
  EXPECT_EQ(Take(), (Calls{"b.Fixed", "b.Update", "c.Update", "late.Late"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update", "late.Late"}));

  // Disabled during the pass: a later one is skipped at once; a destroyed one never comes back.
  a->onUpdate = [&] { c->SetEnabled(false); };
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "late.Late"}));
  a->onUpdate = nullptr;
  engine::Destroy(b);
  Frames(1);
  c->SetEnabled(true);
  // Switching the object off and on brings its components back into the callbacks, which is where
  // a destroyed b could return. Take() then drops the earlier frame's calls, so the last
  // comparison covers one frame.
  go->SetActive(false);
  go->SetActive(true);
  Take();
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Fixed", "c.Fixed", "a.Update", "c.Update", "late.Late"}));
}

}  // namespace
