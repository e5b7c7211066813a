#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using engine::Vector2;

class TouchTest : public UiFixture {
 protected:
  // Records a button's events as "press 0", "click 0" …
  void Watch(engine::Button* b, const std::string& name = "") {
    auto tag = [this, name](const char* what) {
      return [this, name, what](const engine::TouchEvent& e) {
        log.push_back(name + what + " " + std::to_string(e.touchId));
      };
    };
    b->onPress.Subscribe(tag("press"));
    b->onRelease.Subscribe(tag("release"));
    b->onClick.Subscribe(tag("click"));
    b->onDrag.Subscribe(tag("drag"));
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchTest, SecondFingerOnAHeldButtonDoesNotTakeItOver) {
  engine::Button* b = MakeButton("b", {0, 0}, {200, 100});
  Watch(b);
  Finger(SDL_FINGERDOWN, 77, 640, 360);
  Frames(1);
  Finger(SDL_FINGERDOWN, 78, 660, 370);
  Frames(1);
  EXPECT_EQ(b->HoldingTouch(), 0);
  Finger(SDL_FINGERMOTION, 78, 662, 371);
  Finger(SDL_FINGERUP, 78, 662, 371);
  Frames(1);
  EXPECT_TRUE(b->IsPressed());
  Finger(SDL_FINGERUP, 77, 641, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "release 0", "click 0"}));
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(TouchTest, MovedTouchesAndReleasesElsewhereGiveNoClick) {
  engine::Button* b = MakeButton("b", {0, 0}, {200, 100});
  Watch(b);
  // Travel past the drag threshold and come back: still moved.
  Finger(SDL_FINGERDOWN, 1, 640, 360);
  Finger(SDL_FINGERMOTION, 1, 680, 360);
  Finger(SDL_FINGERMOTION, 1, 640, 360);
  Finger(SDL_FINGERUP, 1, 640, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "drag 0", "drag 0", "release 0"}));
  log.clear();
  // A small wobble is still a tap.
  Finger(SDL_FINGERDOWN, 2, 640, 360);
  Finger(SDL_FINGERMOTION, 2, 645, 362);
  Finger(SDL_FINGERUP, 2, 645, 362);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "drag 0", "release 0", "click 0"}));
  log.clear();
  // Marked by the widget that follows the finger: no click even without travel.
  auto token = b->onPress.Subscribe([](const engine::TouchEvent& e) { e.MarkMoved(); });
  Finger(SDL_FINGERDOWN, 3, 640, 360);
  Finger(SDL_FINGERUP, 3, 640, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "release 0"}));
  b->onPress.Unsubscribe(token);
  log.clear();
  // Let go outside the button.
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  Mouse(SDL_MOUSEBUTTONUP, 900, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press -1", "release -1"}));
}

TEST_F(TouchTest, TopmostEnabledColliderTakesTheTouch) {
  engine::Button* low = MakeButton("low", {0, 0}, {200, 100}, 1);
  engine::Button* high = MakeButton("high", {50, 0}, {200, 100}, 5);
  Watch(low, "low ");
  Watch(high, "high ");
  std::vector<int> unclaimed;
  input->onTouch.Subscribe([&](const engine::Touch& t) {
    if (t.phase == engine::TouchPhase::Began) unclaimed.push_back(t.id);
  });
  auto tap = [&](float x) {
    Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), 360);
    Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), 360);
    Frames(1);
  };
  tap(650);  // under both
  tap(560);  // under the low one only
  high->SetColliderEnabled(false);
  tap(650);
  high->SetColliderEnabled(true);
  high->gameObject->SetActive(false);
  tap(650);
  low->SetColliderEnabled(false);
  tap(650);  // nothing takes it: the game gets it
  EXPECT_EQ(log, (Log{"high press -1", "high release -1", "high click -1", "low press -1", "low release -1",
                      "low click -1", "low press -1", "low release -1", "low click -1", "low press -1",
                      "low release -1", "low click -1"}));
  EXPECT_EQ(unclaimed, std::vector<int>{-1});
}

// A finger also arrives as a synthetic mouse click; it must act once.
TEST_F(TouchTest, SyntheticMouseEventsFromFingersAreIgnored) {
  engine::Button* b = MakeButton("b", {0, 0}, {200, 100});
  Watch(b);
  Finger(SDL_FINGERDOWN, 5, 640, 360);
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 5, 640, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "release 0", "click 0"}));
}

// Fingers get small ids in the order they went down; a lifted finger's id is reused.
TEST_F(TouchTest, FingerIdsAreSmallAndReused) {
  std::vector<int> ids;
  input->onTouch.Subscribe([&](const engine::Touch& t) {
    if (t.phase == engine::TouchPhase::Began) ids.push_back(t.id);
  });
  Finger(SDL_FINGERDOWN, 9001, 10, 10);
  Finger(SDL_FINGERDOWN, 42, 20, 10);
  Finger(SDL_FINGERUP, 9001, 10, 10);
  Finger(SDL_FINGERDOWN, 7, 30, 10);
  Frames(1);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(input->Touches().size(), 3u);  // the lifted one is listed as ended this frame
  Frames(1);
  EXPECT_EQ(input->Touches().size(), 2u);
}

// Hit tests work in output pixels: on a high-DPI window the mouse's points are scaled, and
// the layout scales with the drawable size.
TEST_F(TouchTest, HitTestsUseTheDrawableSize) {
  engine::Screen::SetSize(1920, 1080);
  input->SetScreenMapping([] { return engine::InputSystem::ScreenMapping{960, 540, 1920, 1080}; });
  engine::Button* b = MakeButton("b", {400, 200}, {100, 100});
  Watch(b);
  EXPECT_FLOAT_EQ(root->Scale(), 1.5f);
  // Reference (400, 200) is pixel (960 + 600, 540 - 300) = point (780, 120).
  Mouse(SDL_MOUSEBUTTONDOWN, 780, 120);
  Mouse(SDL_MOUSEBUTTONUP, 780, 120);
  Mouse(SDL_MOUSEBUTTONDOWN, 780 + 40, 120);  // 80 pixels = 53 reference units off: outside
  Mouse(SDL_MOUSEBUTTONUP, 780 + 40, 120);
  Frames(1);
  EXPECT_EQ(log, (Log{"press -1", "release -1", "click -1"}));
  EXPECT_EQ(root->HitTest(engine::Vector2(1560, 840)), b);
}

TEST_F(TouchTest, LosingFocusCancelsHeldTouches) {
  engine::Button* b = MakeButton("b", {0, 0}, {200, 100});
  Watch(b);
  int pauses = 0;
  input->Lifecycle().onPause.Subscribe([&](engine::PauseReason r) {
    EXPECT_EQ(r, engine::PauseReason::FocusLost);
    ++pauses;
  });
  Finger(SDL_FINGERDOWN, 1, 640, 360);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input->Inject(lost);
  Finger(SDL_FINGERUP, 1, 640, 360);
  Frames(1);
  EXPECT_EQ(log, (Log{"press 0", "release 0"}));
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(b->IsPressed());
}

// The mouse shows where it points: the button under it is lightly shaded, a held one more, and
// each returns to its own tint; a finger points at nothing.
TEST_F(TouchTest, TheButtonUnderTheMouseShowsItIsHoveredAndHeld) {
  engine::Button* button = MakeButton("Play", {0, 0}, {200, 100});
  engine::Button* other = MakeButton("Shop", {400, 0}, {200, 100});
  const engine::Color own{0.5f, 1.0f, 1.0f, 1.0f};
  button->tint = own;
  struct Step {
    const char* what;
    std::function<void()> act;
    engine::Color expected;
  };
  const Step steps[] = {
      {"pointing at it", [&] { Mouse(SDL_MOUSEMOTION, 640, 360); }, own * button->hoverTint},
      {"pressed", [&] { Mouse(SDL_MOUSEBUTTONDOWN, 640, 360); }, own * button->pressedTint},
      {"released, still pointed at", [&] { Mouse(SDL_MOUSEBUTTONUP, 640, 360); }, own * button->hoverTint},
      {"pointing elsewhere", [&] { Mouse(SDL_MOUSEMOTION, 1040, 360); }, own},
      {"back, then a finger touches", [&] {
         Mouse(SDL_MOUSEMOTION, 640, 360);
         Frames(1);
         Finger(SDL_FINGERDOWN, 1, 100, 100);
       }, own},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Frames(2);
    EXPECT_EQ(button->tint, step.expected);
  }
  EXPECT_FALSE(other->IsHovered());
  Mouse(SDL_MOUSEMOTION, 1040, 360);
  Frames(2);
  EXPECT_TRUE(other->IsHovered());
  other->gameObject->SetActive(false);
  EXPECT_EQ(other->tint, engine::Color::White()) << "a hidden button forgets the pointer";
}

}  // namespace
