#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/widgets/ScrollView.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A 200 x 200 view with five 100-high rows below it: 300 units to scroll.
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* go = scene->CreateObject("view", root->transform);
    view = go->AddComponent<engine::ScrollView>();
    view->size = Vector2(200, 200);
    content = &scene->CreateObject("content", &go->transform)->transform;
    for (int i = 0; i < 5; ++i) rows.push_back(MakeButton("row", {0, -100.0f * i}, {200, 100}, 1, content));
    view->ResetPosition();
  }
  float Top() const { return view->ContentRect().y + view->ContentRect().h; }
  engine::ScrollView* view = nullptr;
  engine::Transform* content = nullptr;
  std::vector<engine::Button*> rows;
};

TEST_F(ScrollViewTest, DragsWithinTheContentAndResetsToTheStart) {
  EXPECT_FLOAT_EQ(Top(), 100.0f);
  view->Drag(Vector2(0, 120));
  EXPECT_FLOAT_EQ(Top(), 220.0f);
  view->Drag(Vector2(0, 500));  // past the end: the last row's bottom stays at the view's
  EXPECT_FLOAT_EQ(view->ContentRect().y, -100.0f);
  view->Drag(Vector2(0, -1000));  // past the start
  EXPECT_FLOAT_EQ(Top(), 100.0f);
  view->Drag(Vector2(0, 150));
  view->ResetPosition();
  EXPECT_FLOAT_EQ(Top(), 100.0f);
}

// Rows outside the window are clipped from touches; a drag that starts on a row scrolls the
// list and does not click the row.
TEST_F(ScrollViewTest, ClipsTouchesAndScrollsFromARow) {
  EXPECT_EQ(root->HitTest(Vector2(640, 360 + 50)), rows[0]);
  EXPECT_EQ(root->HitTest(Vector2(640, 360 - 150)), nullptr);  // row 2, below the window
  int clicks = 0;
  rows[0]->onClick.Subscribe([&](const engine::TouchEvent&) { ++clicks; });
  Finger(SDL_FINGERDOWN, 1, 640, 310);
  Finger(SDL_FINGERMOTION, 1, 640, 260);
  Finger(SDL_FINGERMOTION, 1, 640, 240);
  Finger(SDL_FINGERUP, 1, 640, 240);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(Top(), 100.0f);
}

// Turning the wheel towards the player over the list shows the rows further down.
TEST_F(ScrollViewTest, WheelScrollsTheListUnderThePointer) {
  auto wheel = [&](int x, int y, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    input->Inject(e);
    Frames(1);
  };
  wheel(640, 360, -2.0f);
  EXPECT_FLOAT_EQ(Top(), 100.0f + 2 * root->wheelStep);
  wheel(640, 360, 1.0f);
  EXPECT_FLOAT_EQ(Top(), 100.0f + root->wheelStep);
  wheel(100, 100, -1.0f);  // not over the list
  EXPECT_FLOAT_EQ(Top(), 100.0f + root->wheelStep);
}

}  // namespace
