/*
 * Checks the order in which a scene calls a behaviour's lifecycle methods as objects are created,
 * toggled, reparented and destroyed. Probe components append "name.Method" to one shared log, and
 * the tests run frames and compare the log with the expected sequence. Take() hands over the calls
 * logged since the last Take() and empties the log, so a bare Take() throws away set-up calls
 * before the part under test. Tests of destruction watch the object through a Ref, which turns
 * false once its target is gone, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "support/CallLogFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

using testing_support::Calls;
// Bound to the same list that the fixture's Take() drains; a log local to these tests would leave
// Take() empty.
Calls& gCalls = testing_support::CallLog();

class Probe : public engine::Behaviour {
 public:
  explicit Probe(std::string n) : n_(std::move(n)) {}
  void Awake() override { gCalls.push_back(n_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(n_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(n_ + ".Start"); }
  void Update() override { gCalls.push_back(n_ + ".Update"); }
  void OnDisable() override { gCalls.push_back(n_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(n_ + ".OnDestroy"); }

 private:
  std::string n_;
};

class LifecycleTest : public testing_support::CallLogFixture {};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
  GameObject* go = scene->CreateObject("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update"}));
  Frames(1);
  // Start is missing here because it runs once, ahead of the first Update.
  EXPECT_EQ(Take(), (Calls{"a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedThroughItsParent) {
  GameObject* parent = scene->CreateObject("p");
  parent->SetActive(false);
  // The child is born under an inactive parent, so adding the probe logs nothing, not even Awake.
  GameObject* child = scene->CreateObject("c", &parent->transform);
  child->AddComponent<Probe>("c");
  Frames(1);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  Frames(1);
  EXPECT_TRUE(Take().empty()) << "a component disabled before its first frame does not start";
  parent->SetActive(true);
  Frames(1);
  // Awake ran at the first activation and does not repeat. Start was still owed, since no frame
  // had passed while the component was enabled.
  EXPECT_EQ(Take(), (Calls{"c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(LifecycleTest, ChildDeactivatedItselfStaysQuietWhenTheParentToggles) {
  GameObject* parent = scene->CreateObject("p");
  GameObject* child = scene->CreateObject("c", &parent->transform);
  child->AddComponent<Probe>("c");
  child->SetActive(false);
  Take();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty());
  // The child's own flag is still off, so reactivating the parent is not enough to make it active.
  EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdate) {
  GameObject* go = scene->CreateObject("a");
  auto* p = go->AddComponent<Probe>("a");
  Frames(1);
  Take();
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  p->SetEnabled(true);
  Frames(1);
  // No second Start: it ran in the frame before the component was disabled.
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndDisablesBeforeDestroying) {
  GameObject* go = scene->CreateObject("a");
  GameObject* child = scene->CreateObject("b", &go->transform);
  go->AddComponent<Probe>("a");
  child->AddComponent<Probe>("b");
  Frames(1);
  Take();
  Ref<GameObject> ref(go);
  Ref<GameObject> childRef(child);
  // Only the parent is named, yet the child must go with it, as childRef shows below.
  engine::Destroy(go);
  EXPECT_TRUE(ref) << "still readable until the frame ends";
  EXPECT_EQ(ref->name, "a");
  EXPECT_TRUE(Take().empty());
  Frames(1);
  // Both objects are disabled before either gets OnDestroy, parent ahead of child in each round.
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}))
      << "no Update for objects marked for destruction";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
  GameObject* go = scene->CreateObject("a");
  Ref<GameObject> ref(go);
  engine::Destroy(go, 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s, just short of the 0.5 s delay.
  Frames(29);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(0.0f);
  Frames(100);
  EXPECT_TRUE(ref) << "paused game time does not bring the destruction nearer";
  engine::Time::SetTimeScale(1.0f);
  // 29 + 2 = 31 running frames make about 0.517 s; the extra frame leaves room for rounding.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectDestroyingItselfInUpdateDoesNotBreakTheLoop) {
  // Counts through a pointer to the test's own variable, because the components are gone when the
  // count is read.
  struct SelfDestruct : engine::Behaviour {
    int* updates;
    explicit SelfDestruct(int* u) : updates(u) {}
    void Update() override {
      ++*updates;
      engine::Destroy(gameObject);
    }
  };
  int updates = 0;
  for (int i = 0; i < 5; ++i) scene->CreateObject("x")->AddComponent<SelfDestruct>(&updates);
  Frames(3);
  // Each of the five objects updates in the first frame only, so three frames give 5 calls and not
  // 15.
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* go = scene->CreateObject("a");
  auto* p = go->AddComponent<Probe>("a");
  Ref<Probe> ref(p);
  Frames(1);
  Take();
  // Given a component instead of an object, Destroy removes just that component; go stays valid
  // for the lookup below.
  engine::Destroy(p);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
  scene->CreateObject("a")->AddComponent<Probe>("a");
  GameObject* b = scene->CreateObject("b");
  b->AddComponent<Probe>("b");
  b->SetActive(false);
  EXPECT_EQ(scene->FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(scene->FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* hidden = scene->CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* go = scene->CreateObject("a");
  go->AddComponent<Probe>("a");
  Take();
  go->transform.SetParent(&hidden->transform);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  // A null parent moves the object back to the top level, where its own flag, never switched off,
  // makes it active again.
  go->transform.SetParent(nullptr);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
}

TEST_F(LifecycleTest, WorldPoseSurvivesReparenting) {
  GameObject* parent = scene->CreateObject("p");
  parent->transform.SetPosition({0, 2, 3});
  parent->transform.SetRotation(engine::Quaternion::Euler(0, 90, 0));
  GameObject* child = scene->CreateObject("c");
  child->transform.SetPosition({1, 1, 1});
  // SetParent keeps the world pose, so the local pose has to absorb the parent's offset and its 90
  // degree yaw.
  child->transform.SetParent(&parent->transform);
  engine::Vector3 p = child->transform.Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(p.z, 1, 1e-5);
  parent->transform.SetPosition({0, 3, 3});
  // The parent rises from 2 to 3 and takes the child from 1 to 2; a yaw leaves vertical offsets
  // alone.
  EXPECT_NEAR(child->transform.Position().y, 2, 1e-5);
}

}  // namespace
