#include <gtest/gtest.h>

#include "support/RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class FrameTest : public testing_support::RenderFixture {
 protected:
  engine::SpriteRenderer* Sprite(const char* name, Vector3 at, float size, const char* layer = "Default",
                                 int order = 0) {
    auto* s = scene->CreateObject(name)->AddComponent<engine::SpriteRenderer>();
    s->sprite = name;
    s->size = Vector2(size, size);
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    s->transform->SetPosition(at);
    return s;
  }
};

// A red 1 x 1 sprite at the origin covers 72 x 72 pixels round the centre; a blue line 0.5
// wide from z = 3 to z = -3 at y = -3 runs across the screen 216 pixels below the centre,
// its round caps reaching 18 pixels past its ends (and not into the corners a square cap
// would fill).
TEST_F(FrameTest, CapturedFrameShowsTheSpriteAndTheLineWhereTheyWereDrawn) {
  Sprite("red", Vector3(0, 0, 0), 1.0f);
  auto* line = scene->CreateObject("line")->AddComponent<engine::LineRenderer>();
  line->positions = {Vector3(0, -3, 3), Vector3(0, -3, -3)};
  line->SetWidth(0.5f);
  line->SetColor(Color::Blue());
  engine::CapturedImage img = DrawAndCapture();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  struct Probe {
    int x, y;
    const char* rgb;
  };
  const Probe probes[] = {
      {640, 360, "255,0,0"}, {606, 326, "255,0,0"}, {673, 393, "255,0,0"}, {600, 360, "0,0,0"}, {640, 400, "0,0,0"},
      {640, 576, "0,0,255"}, {424, 576, "0,0,255"}, {856, 576, "0,0,255"}, {410, 576, "0,0,255"}, {640, 592, "0,0,255"},
      {400, 576, "0,0,0"},   {640, 598, "0,0,0"},   {410, 561, "0,0,0"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Rgb(img, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
}

TEST_F(FrameTest, SortingLayerThenOrderDecideWhatIsOnTop) {
  Sprite("red", Vector3(0, 0, 2), 1.0f, "Default", 100);
  Sprite("green", Vector3(0, 0, 2), 1.0f, "Top", 0);
  Sprite("blue", Vector3(0, 0, -2), 1.0f, "Default", 5);
  Sprite("white", Vector3(0, 0, -2), 1.0f, "Default", 4);
  engine::CapturedImage img = DrawAndCapture();
  EXPECT_EQ(Rgb(img, 640 - 144, 360), "0,255,0");
  EXPECT_EQ(Rgb(img, 640 + 144, 360), "0,0,255");
}

TEST_F(FrameTest, DisabledAndInactiveRenderersAreNotDrawn) {
  Sprite("red", Vector3(0, 0, 2), 1.0f)->SetEnabled(false);
  Sprite("green", Vector3(0, 0, -2), 1.0f)->gameObject->SetActive(false);
  engine::CapturedImage img = DrawAndCapture();
  EXPECT_EQ(Rgb(img, 640 - 144, 360), "0,0,0");
  EXPECT_EQ(Rgb(img, 640 + 144, 360), "0,0,0");
}

// The picture covers the whole screen whatever its shape, cropped rather than stretched.
TEST_F(FrameTest, BackgroundCoversTheScreenBehindTheWorld) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  engine::Texture picture(s);
  render->SetBackground(&picture);
  Sprite("red", Vector3(0, 0, 0), 1.0f);
  engine::CapturedImage img = DrawAndCapture();
  EXPECT_EQ(Rgb(img, 0, 0), "10,200,30");
  EXPECT_EQ(Rgb(img, 1279, 719), "10,200,30");
  EXPECT_EQ(Rgb(img, 640, 360), "255,0,0");
  render->SetBackground(nullptr);
}

TEST_F(FrameTest, HeadlessDrawsOnlyTheFramesAskedFor) {
  render->SetDrawEveryFrame(false);
  Frames(5);
  EXPECT_EQ(render->FramesDrawn(), 0);
  EXPECT_FALSE(render->FrameIsDrawn());
  std::string error;
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(dir / "shot.png", error)) << error;
  EXPECT_EQ(render->FramesDrawn(), 1);
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 0u);
}

// A rotated, mirrored sprite: its transform's up axis turns it on screen.
TEST_F(FrameTest, SpriteTurnsWithItsTransform) {
  auto* s = Sprite("red", Vector3(0, 0, 0), 1.0f);
  s->size = Vector2(3.0f, 0.4f);
  s->transform->SetRotation(engine::Quaternion::AngleAxis(90, Vector3(1, 0, 0)));
  engine::CapturedImage img = DrawAndCapture();
  EXPECT_EQ(Rgb(img, 640, 360 - 90), "255,0,0");  // now tall
  EXPECT_EQ(Rgb(img, 640 + 90, 360), "0,0,0");
}

}  // namespace
