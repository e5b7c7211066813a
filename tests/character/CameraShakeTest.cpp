// The camera's kick: screen-plane only, its strength, the moving-camera rule and the menu rule.
#include <gtest/gtest.h>

#include "character/CameraRestSpring.h"
#include "character/CameraShakeController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneFixture.h"
#include "ui/MenuVisualEffectController.h"

namespace {

// Kicks a camera body in a physics world and reads the speed it gains. SetUp places the camera at
// (-10, 1, 0) looking along +x, which makes y and z the screen plane. Kick calls AddShake and runs
// one frame, while the tests vary the direction, the camera's own velocity and the menu object.
// The last test lets a rest spring pull the camera home.
class CameraShakeTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    world = std::make_unique<engine::PhysicsWorld>();
    scene->AddSystem(world.get());
    camera = scene->CreateObject("Camera");
    camera->transform.SetPosition({-10, 1, 0});
    camera->transform.SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    body = camera->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    shaker = camera->AddComponent<CameraShakeController>();
    // A kick of 5 units/s per unit of direction, divided by ten times the camera's speed above 0.1.
    shaker->shakeScale = 0.05f;
    shaker->kickGain = 100.0f;
    shaker->kickFade = 10.0f;
    shaker->turnBackGain = 100000.0f;
    shaker->slowMotionDamping = 0.95f;
    Frames(1);
  }
  // The scene was given a bare pointer to the world, so the objects go first, then the system is
  // removed, and only then is the world freed.
  void TearDown() override {
    scene->DestroyAllImmediate();
    scene->RemoveSystem(world.get());
    world.reset();
    SceneFixture::TearDown();
  }
  // The velocity one kick adds, measured over one physics step.
  engine::Vector3 Kick(const engine::Vector3& direction) {
    engine::Vector3 before = body->Velocity();
    shaker->AddShake(direction);
    Frames(1);
    return body->Velocity() - before;
  }
  std::unique_ptr<engine::PhysicsWorld> world;
  engine::GameObject* camera = nullptr;
  engine::Rigidbody* body = nullptr;
  CameraShakeController* shaker = nullptr;
};

TEST_F(CameraShakeTest, KickLiesInTheScreenPlaneWithTheDirectionsStrength) {
  struct Case {
    engine::Vector3 direction, expected;
  };
  // One unit of direction gives 0.05 * 100 = 5 units/s. (3, 0, 4) has length 5, so its kick is 25,
  // all on z: the x part does not steer the kick but still counts towards its strength.
  for (Case c : {Case{{0, -1, 0}, {0, -5, 0}}, Case{{5, 0, 0}, {0, 0, 0}}, Case{{3, 0, 4}, {0, 0, 25}}}) {
    // Each case starts at rest: the 5 units/s left by the first would divide the next kick by 50.
    body->SetVelocity({});
    engine::Vector3 dv = Kick(c.direction);
    EXPECT_NEAR(dv.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(dv.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(dv.z, c.expected.z, 1e-3f);
  }
}

TEST_F(CameraShakeTest, MovingCameraIsKickedLess) {
  // Speed 1 gives a divisor of 10, so 5 becomes 0.5. It runs along z, which leaves y to the kick
  // alone.
  body->SetVelocity({0, 0, 1});
  EXPECT_NEAR(Kick({0, -1, 0}).y, -0.5f, 1e-3f);
}

TEST_F(CameraShakeTest, MenuDecorationOnScreenStopsKicks) {
  auto* menu = scene->CreateObject("Menu decoration")->AddComponent<MenuVisualEffectController>();
  shaker->menuVisualEffect = menu->gameObject;
  EXPECT_EQ(Kick({0, -1, 0}), engine::Vector3::Zero());
  menu->gameObject->SetActive(false);
  EXPECT_NEAR(Kick({0, -1, 0}).y, -5.0f, 1e-3f);
}

TEST_F(CameraShakeTest, OnlyOneShakerAndTheSpringBringsTheCameraBack) {
  // Held by Ref, which tests false once the object is destroyed; a plain pointer would stay
  // non-null.
  engine::Ref<engine::GameObject> other = scene->CreateObject("Second camera");
  other->AddComponent<engine::Rigidbody>();
  other->AddComponent<CameraShakeController>();
  Frames(1);
  EXPECT_FALSE(other);
  EXPECT_EQ(CameraShakeController::Instance(), shaker);

  auto* spring = camera->AddComponent<CameraRestSpring>();
  spring->stiffness = 300.0f;
  spring->damping = 25.0f;
  Frames(1);
  shaker->AddShake({0, -1, 0});
  Seconds(0.1f);
  EXPECT_LT(camera->transform.Position().y, 0.9f);
  Seconds(1.5f);
  EXPECT_NEAR(camera->transform.Position().y, 1.0f, 0.02f);
}

}  // namespace
