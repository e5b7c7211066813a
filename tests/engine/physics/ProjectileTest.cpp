#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using engine::Collision;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

constexpr float kSpeed = 100.0f;  // units per second: 1.67 units per step, 17 times the target's thickness

// Flies straight at constant speed like the game's bullets (the speed is set again every step) and
// remembers what it hit first.
class Flight : public engine::Component {
 public:
  std::string firstHit;
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity({0, 0, kSpeed}); }
  void OnCollisionEnter(const Collision& c) override {
    if (firstHit.empty()) firstHit = c.gameObject->name;
  }
};

class ProjectileTest : public physics_test::PhysicsFixture {
 protected:
  // Fires from `start` towards +z; true when the first thing it hit was `target` and it had not
  // got past `farSide` before that contact was reported (the game removes a shot on its first one).
  bool Shoot(const Vector3& start, const std::string& target, float farSide) {
    Rigidbody* shot = Ball("Shot", start, 0.05f, 0.05f);
    shot->useGravity = false;
    auto* flight = shot->gameObject->AddComponent<Flight>();
    bool passed = false;
    for (int i = 0; i < 12 && flight->firstHit.empty() && !passed; ++i) {
      Step();
      passed = flight->firstHit.empty() && shot->Position().z > farSide;
    }
    bool hit = flight->firstHit == target && !passed;
    engine::Destroy(shot->gameObject);
    Step();
    return hit;
  }
};

TEST_F(ProjectileTest, AFastSphereHitsAThinWallFromEveryOffset) {
  Wall("Wall", {0, 1, 6}, {1, 1, 0.1f});
  int misses = 0, shots = 0;
  for (int phase = 0; phase < 40; ++phase) {
    float start = 1.0f + 1.67f * static_cast<float>(phase) / 40.0f;
    for (float y : {0.55f, 0.8f, 1.0f, 1.3f, 1.45f}) {
      ++shots;
      if (!Shoot({0, y, start}, "Wall", 6.05f + 0.05f)) ++misses;
    }
  }
  EXPECT_EQ(misses, 0) << "of " << shots;
}

TEST_F(ProjectileTest, AFastSphereHitsAThinLimbFromEveryOffset) {
  // A limb 0.1 thick lying across the line of fire, free to move as a stickman's is.
  GameObject* limb = Object("Limb", {0, 1, 6});
  auto* capsule = limb->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.05f;
  capsule->height = 1.0f;
  capsule->direction = engine::CapsuleCollider::Direction::X;
  auto* body = limb->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 1.0f;
  int misses = 0, shots = 0;
  for (int phase = 0; phase < 40; ++phase) {
    float start = 1.0f + 1.67f * static_cast<float>(phase) / 40.0f;
    for (float x : {-0.4f, 0.0f, 0.3f}) {
      for (float y : {0.96f, 1.0f, 1.04f}) {
        ++shots;
        body->SetPosition({0, 1, 6});
        body->SetRotation(engine::Quaternion::Identity());
        body->SetVelocity({});
        body->SetAngularVelocity({});
        if (!Shoot({x, y, start}, "Limb", 6.05f + 0.05f)) ++misses;
      }
    }
  }
  EXPECT_EQ(misses, 0) << "of " << shots;
}

}  // namespace
