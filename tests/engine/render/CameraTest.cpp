#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vector3;

class CameraTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::GameObject* go = scene->CreateObject("cam");
    go->transform.SetPosition(Vector3(-10, 0, 0));
    go->transform.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
  }
  engine::Camera* camera = nullptr;
};

// Screen right is world -z and screen up is +y; pixels per unit follow the height only, so a
// wider window shows more of the arena rather than stretching it.
TEST_F(CameraTest, ProjectsTheSameWorldPointAtTwoWindowSizes) {
  struct Case {
    int w, h;
    Vector3 world;
    float x, y;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 0}, 640, 360},   {1280, 720, {0, 1, -2}, 784, 432},  {1280, 720, {3, -5, 8.8889f}, 0, 0},
      {800, 600, {0, 0, 0}, 400, 300},    {800, 600, {0, 1, -2}, 520, 360},   {800, 600, {0, 5, -20.0f / 3}, 800, 600},
  };
  for (const Case& c : cases) {
    Vector3 s = camera->WorldToScreenPoint(c.world, c.w, c.h);
    EXPECT_NEAR(s.x, c.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(s.y, c.y, 0.01f) << c.w << "x" << c.h;
    Vector3 back = camera->ScreenToWorldPoint(Vector3(s.x, s.y, 10.0f + c.world.x), c.w, c.h);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  }
}

// A shake moves and turns the camera's body; the projection follows it.
TEST_F(CameraTest, FollowsItsTransform) {
  camera->transform->SetPosition(Vector3(-10, 1, 0));
  EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0, 1, 0), 1280, 720).y, 360, 0.01f);
  camera->transform->SetRotation(engine::Quaternion::Euler(0, 90, 90));  // rolled a quarter turn
  Vector3 s = camera->WorldToScreenPoint(Vector3(0, 2, 0), 1280, 720);
  EXPECT_NEAR(std::abs(s.x - 640), 72, 0.01f);
  EXPECT_NEAR(s.y, 360, 0.01f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  auto* other = scene->CreateObject("other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), camera);
  other->gameObject->tag = "MainCamera";
  EXPECT_EQ(engine::Camera::Main(), other);
  other->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), camera);
}

}  // namespace
