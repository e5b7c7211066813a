/*
 * Checks which collision callbacks objects receive, in what order and with what data. ContactProbe
 * copies the values out of each Collision into an Event, so a test can run many steps first and
 * read the whole history afterwards. Probes on both sides of a contact, or on a child collider and
 * its body's object, show who is told and from whose point of view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using engine::Collision;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

struct Event {
  std::string phase;
  std::string other;
  Vector3 normal;
  Vector3 relativeVelocity;
  int points;
};

// Records what a collider's object (or its body's object) is told.
class ContactProbe : public engine::Component {
 public:
  std::vector<Event> events;
  void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
  void OnCollisionStay(const Collision& c) override { Record("stay", c); }
  void OnCollisionExit(const Collision& c) override { Record("exit", c); }

 private:
  void Record(const char* phase, const Collision& c) {
    // An exit carries no contact points, so the first contact is read only when the count is above
    // zero; otherwise the normal keeps its default value.
    events.push_back({phase, c.gameObject->name, c.ContactCount() ? c.GetContact(0).normal : Vector3{},
                      c.relativeVelocity, c.ContactCount()});
  }
};

class ContactTest : public physics_test::PhysicsFixture {};

// Strips the events down to their phases, so that two probes' histories can be compared in one go.
std::vector<std::string> Phases(const std::vector<Event>& events) {
  std::vector<std::string> out;
  for (const Event& e : events) out.push_back(e.phase);
  return out;
}

TEST_F(ContactTest, ABoxDroppedOnTheFloorEntersStaysAndExits) {
  auto* floor = Floor();
  auto* floorProbe = floor->gameObject->AddComponent<ContactProbe>();
  Rigidbody* box = Box("Box", {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f});
  auto* probe = box->gameObject->AddComponent<ContactProbe>();

  int framesBefore = 0;
  // The cap of 120 steps, two seconds, turns a box that never lands into a failure instead of an
  // endless loop.
  while (probe->events.empty() && framesBefore < 120) {
    Step();
    ++framesBefore;
  }
  ASSERT_FALSE(probe->events.empty()) << "never landed";
  const Event& enter = probe->events.front();
  EXPECT_EQ(enter.phase, "enter");
  EXPECT_EQ(enter.other, "Floor");
  EXPECT_EQ(enter.points, 4) << "a flat box touches at its four corners";
  EXPECT_NEAR(enter.normal.y, 1.0f, 1e-3f) << "from the floor towards the box";
  // The underside falls 1 unit, which at a gravity near 9.8 gives about 4.4 units/s. The sign is
  // positive because this is the other side's velocity seen from the box.
  EXPECT_GT(enter.relativeVelocity.y, 3.0f) << "the floor rises towards the falling box at the impact speed";
  ASSERT_EQ(floorProbe->events.size(), 1u);
  EXPECT_EQ(floorProbe->events[0].other, "Box");
  // The floor sees the same contact with the normal reversed.
  EXPECT_NEAR(floorProbe->events[0].normal.y, -1.0f, 1e-3f);

  Step(30);
  // One enter and 30 stays, one for each step.
  EXPECT_EQ(probe->events.size(), 31u);
  for (size_t i = 1; i < probe->events.size(); ++i) EXPECT_EQ(probe->events[i].phase, "stay") << i;

  // Lifts the box clear of the floor, so the next step reports the exit to both sides.
  box->SetPosition({0, 3, 0});
  Step();
  EXPECT_EQ(probe->events.back().phase, "exit");
  EXPECT_EQ(probe->events.back().points, 0);
  EXPECT_EQ(floorProbe->events.back().phase, "exit");
  size_t count = probe->events.size();
  Step(5);
  EXPECT_EQ(probe->events.size(), count) << "nothing while apart";
}

TEST_F(ContactTest, AChildCollidersContactReachesItsObjectAndItsBodysObject) {
  Floor();
  GameObject* root = Object("Crate", {0, 0.6f, 0});
  auto* body = root->AddComponent<Rigidbody>();
  // Centred at 0.3 and 0.6 tall, the leg reaches from the floor up to the root's own height of
  // 0.6. The root has no collider, so each event it gets comes from the leg.
  GameObject* leg = Object("Leg", {0, 0.3f, 0}, &root->transform);
  leg->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.6f, 0.2f};
  auto* rootProbe = root->AddComponent<ContactProbe>();
  auto* legProbe = leg->AddComponent<ContactProbe>();
  Seconds(1.0f);
  ASSERT_FALSE(legProbe->events.empty());
  EXPECT_EQ(Phases(legProbe->events), Phases(rootProbe->events));
  EXPECT_EQ(legProbe->events.front().phase, "enter");
  EXPECT_NEAR(body->Position().y, 0.6f, 0.02f) << "the leg holds the body up";
}

TEST_F(ContactTest, ContactsCarryTheOtherColliderItsBodyAndItsObject) {
  Floor();
  Rigidbody* a = Box("A", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  // Starts 0.05 above A's top and drops onto it, touching A and never the floor, so a single enter
  // is expected.
  Rigidbody* b = Box("B", {0, 0.8f, 0}, {0.5f, 0.5f, 0.5f});
  struct Seen : engine::Component {
    // Keeps the pointers themselves, so the test can check for the exact collider and body and not
    // just a name.
    std::vector<std::pair<engine::Collider*, Rigidbody*>> others;
    void OnCollisionEnter(const Collision& c) override { others.emplace_back(c.collider, c.rigidbody); }
  };
  auto* seen = b->gameObject->AddComponent<Seen>();
  Seconds(0.5f);
  ASSERT_EQ(seen->others.size(), 1u);
  EXPECT_EQ(seen->others[0].first, a->gameObject->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(seen->others[0].second, a);
}

TEST_F(ContactTest, ADestroyedColliderEndsItsContactsSilently) {
  Floor();
  Rigidbody* box = Box("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  Rigidbody* other = Box("Other", {0, 0.8f, 0}, {0.5f, 0.5f, 0.5f});
  auto* probe = box->gameObject->AddComponent<ContactProbe>();
  Seconds(0.5f);
  ASSERT_EQ(probe->events.back().phase, "stay");
  engine::Destroy(other->gameObject);
  Step();  // it goes at the end of this frame
  // Drops the events up to and including the step in which the other box goes. From here on
  // neither a stay nor an exit may name it.
  probe->events.clear();
  Step(3);
  for (const Event& e : probe->events) EXPECT_EQ(e.other, "Floor");
}

}  // namespace
