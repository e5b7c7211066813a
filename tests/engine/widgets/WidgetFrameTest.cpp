/*
 * Renders widgets to an image and checks the colours at chosen pixels. Widget positions count from
 * the middle of the screen with y pointing up, while image pixels count from the top left, so root
 * position (x, y) is read at pixel (640 + x, 360 - y). The image is a snapshot, so each test
 * finishes its widgets before DrawAndCapture.
 */
#include <gtest/gtest.h>

#include "support/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISprite.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class WidgetFrameTest : public testing_support::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    root = scene->CreateObject("UI Root")->AddComponent<engine::UIRoot>();
  }
  engine::UISprite* Sprite(const char* sprite, Vector2 at, Vector2 size, int depth = 0,
                           engine::Transform* parent = nullptr) {
    engine::GameObject* go = scene->CreateObject(sprite, parent ? parent : root->transform);
    go->transform.SetLocalPosition(Vector3(at.x, at.y, 0));
    auto* s = go->AddComponent<engine::UISprite>();
    s->spriteName = sprite;
    s->size = size;
    s->depth = depth;
    return s;
  }
  // Counts pixels in a rectangle (top-left origin) whose red is high and green and blue low.
  static int RedPixels(const engine::CapturedImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        auto p = img.Pixel(x, y);
        // The comparison adds 1 or 0. White text fails on its high green and blue, so only the red
        // part of a label counts.
        n += p[0] > 150 && p[1] < 80 && p[2] < 80;
      }
    }
    return n;
  }
  engine::UIRoot* root = nullptr;
};

TEST_F(WidgetFrameTest, DrawsOverTheWorldInDepthOrder) {
  auto* world = scene->CreateObject("blue")->AddComponent<engine::SpriteRenderer>();
  world->sprite = "blue";
  world->size = Vector2(4, 4);
  Sprite("green", {0, 0}, {100, 100}, 5);
  Sprite("red", {40, 0}, {100, 100}, 2);  // made later, but lower
  engine::CapturedImage img = DrawAndCapture();
  // Green covers columns 590 to 690 and red 630 to 730, so both reach 640 and depth 5 wins; 700 is
  // red alone, and row 440 is below both, where the world sprite shows.
  EXPECT_EQ(Rgb(img, 640, 360), "0,255,0");
  EXPECT_EQ(Rgb(img, 700, 360), "255,0,0");
  EXPECT_EQ(Rgb(img, 640, 440), "0,0,255");
}

TEST_F(WidgetFrameTest, HorizontalAndRadialFillShowTheirShareOfTheSprite) {
  auto* bar = Sprite("red", {-300, 0}, {200, 100});
  bar->type = engine::UISprite::Type::Filled;
  bar->fillAmount = 0.5f;
  auto* dial = Sprite("red", {300, 0}, {200, 200});
  dial->type = engine::UISprite::Type::Filled;
  dial->fillMethod = engine::UISprite::FillMethod::Radial360;
  dial->fillAmount = 0.25f;  // clockwise from the top: the top-right quarter
  engine::CapturedImage img = DrawAndCapture();
  // The bar spans columns 240 to 440 and fills from the left, so at one half 290 is lit and 390 is
  // black. The dial is centred on column 940, with one probe in each quarter.
  EXPECT_EQ(Rgb(img, 340 - 50, 360), "255,0,0");
  EXPECT_EQ(Rgb(img, 340 + 50, 360), "0,0,0");
  EXPECT_EQ(Rgb(img, 940 + 50, 360 - 50), "255,0,0");
  EXPECT_EQ(Rgb(img, 940 - 50, 360 - 50), "0,0,0");
  EXPECT_EQ(Rgb(img, 940 + 50, 360 + 50), "0,0,0");
  EXPECT_EQ(Rgb(img, 940 - 50, 360 + 50), "0,0,0");
}

TEST_F(WidgetFrameTest, AlphaAndTintPassDownTheTree) {
  auto* faded = Sprite("white", {-300, 0}, {100, 100});
  faded->alpha = 0.5f;
  Sprite("red", {0, 0}, {50, 50}, 1, faded->transform);
  auto* tinted = Sprite("white", {300, 0}, {100, 100});
  tinted->tint = engine::Color(0, 1, 0, 1);
  Sprite("white", {0, 0}, {50, 50}, 1, tinted->transform);
  engine::CapturedImage img = DrawAndCapture();
  auto child = img.Pixel(340, 360);
  // Red at half alpha over the parent's white at half alpha over black.
  EXPECT_NEAR(child[0], 191, 3);
  // Green comes only from the parent: 128 at half weight is 64. Red adds half of 255 to that,
  // giving 191.
  EXPECT_NEAR(child[1], 64, 3);
  // 40 left of the centre is inside the 100-wide parent but outside its 50-wide child.
  auto parent = img.Pixel(340 - 40, 360);
  EXPECT_NEAR(parent[0], 128, 3);
  EXPECT_EQ(Rgb(img, 940, 360), "0,255,0");
  EXPECT_EQ(Rgb(img, 940 + 40, 360), "0,255,0");
}

TEST_F(WidgetFrameTest, LabelsDrawMarkUpColoursAndTheInfinitySign) {
  if (!fontsLoaded) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  engine::GameObject* go = scene->CreateObject("label", root->transform);
  auto* label = go->AddComponent<engine::Label>();
  label->text = "[FF0000FF]RED[-] white";
  label->fontSize = 40;
  auto* inf = scene->CreateObject("inf", root->transform)->AddComponent<engine::Label>();
  inf->text = "\u221E";
  inf->fontSize = 60;
  inf->transform->SetLocalPosition(Vector3(0, -200, 0));
  engine::CapturedImage img = DrawAndCapture();
  engine::Widget::Rect r = label->RootRect();
  ASSERT_GT(r.w, 100.0f);
  EXPECT_NEAR(r.h, 47.0f, 6.0f);
  int left = static_cast<int>(640 + r.x), right = static_cast<int>(640 + r.x + r.w);
  // The rectangle's y is its bottom edge, so the top pixel row comes from y + h.
  int top = static_cast<int>(360 - (r.y + r.h)), bottom = static_cast<int>(360 - r.y);
  int mid = (left + right) / 2;
  EXPECT_GT(RedPixels(img, left, top, mid, bottom), 50);  // "RED" is on the left half
  EXPECT_EQ(RedPixels(img, mid + 10, top, right, bottom), 0);
  EXPECT_GT(inf->RootRect().w, 20.0f);
  int lit = 0;
  // The label at y = -200 is centred on row 560; the scan counts bright pixels where the sign
  // crosses that row.
  for (int x = 600; x < 680; ++x) lit += img.Pixel(x, 560)[0] > 200;
  EXPECT_GT(lit, 5);
}

// A sliced panel keeps its corners at their atlas size when stretched.
TEST_F(WidgetFrameTest, SlicedSpriteStretchesOnlyItsMiddle) {
  auto* panel = Sprite("red", {0, 0}, {400, 100});
  panel->type = engine::UISprite::Type::Sliced;
  panel->border = 4;
  engine::CapturedImage img = DrawAndCapture();
  // The panel spans columns 440 to 840 and rows 310 to 410: two probes lie just inside opposite
  // corners, and column 438 is just outside the left edge.
  EXPECT_EQ(Rgb(img, 441, 311), "255,0,0");
  EXPECT_EQ(Rgb(img, 838, 408), "255,0,0");
  EXPECT_EQ(Rgb(img, 438, 360), "0,0,0");
}

}  // namespace
