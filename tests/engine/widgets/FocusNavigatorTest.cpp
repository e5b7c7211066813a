/*
 * Drives key and gamepad input through a six-button screen and checks which button has the focus,
 * what gets clicked and which scope hears the back command. SetUp builds the screen and subscribes
 * handlers that record clicks by name and count backs; Key and Pad run a frame after each event
 * they inject. While nothing is focused, the first direction press only shows the focus, so each
 * test spends one press before it can move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/FocusScope.h"
#include "support/InputEvents.h"

namespace {

using engine::Button;
using engine::FocusScope;

// A screen of buttons in a 3 × 2 grid, keys and a gamepad driving the focus.
class FocusNavigatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    nav = root->gameObject->AddComponent<engine::FocusNavigator>();
    screen = scene->CreateObject("Screen", root->transform);
    scope = screen->AddComponent<FocusScope>();
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
      // Index i gives column i % 3, and the top row for i below 3, with y pointing up: C (2) sits
      // at (200, 100), D (3) at (-200, -100).
      Button* b = MakeButton(names[i], {-200.0f + 200.0f * static_cast<float>(i % 3), i < 3 ? 100.0f : -100.0f}, {120, 60}, 0,
                             &screen->transform);
      // The handler outlives SetUp, so i and the array of name pointers are captured by value.
      b->onClick.Subscribe([this, i, names](const engine::TouchEvent&) { clicks.push_back(names[i]); });
      buttons.push_back(b);
    }
    scope->onBack.Subscribe([this] { ++backs; });
    Frames(1);
  }
  void Key(SDL_Scancode key) {
    for (const SDL_Event& e : testing_support::KeyStroke(key)) {
      input->Inject(e);
      Frames(1);
    }
  }
  void Pad(SDL_GameControllerButton button) {
    for (const SDL_Event& e : testing_support::PadPress(button, 7)) {
      input->Inject(e);
      Frames(1);
    }
  }
  std::string Focused() const { return nav->Focused() ? nav->Focused()->gameObject->name : "none"; }

  engine::FocusNavigator* nav = nullptr;
  engine::GameObject* screen = nullptr;
  FocusScope* scope = nullptr;
  std::vector<Button*> buttons;
  std::vector<std::string> clicks;
  int backs = 0;
};

TEST_F(FocusNavigatorTest, ArrowsWalkTheGridAndStopAtItsEdges) {
  Key(SDL_SCANCODE_RIGHT);  // the first press only shows the focus, on the top-left button
  EXPECT_EQ(Focused(), "A");
  struct Step {
    SDL_Scancode key;
    const char* lands;
  };
  const Step steps[] = {{SDL_SCANCODE_RIGHT, "B"}, {SDL_SCANCODE_RIGHT, "C"}, {SDL_SCANCODE_RIGHT, "C"},
                        {SDL_SCANCODE_DOWN, "F"},  {SDL_SCANCODE_LEFT, "E"},  {SDL_SCANCODE_UP, "B"},
                        {SDL_SCANCODE_UP, "B"}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.lands) << SDL_GetScancodeName(s.key);
  }
  EXPECT_TRUE(clicks.empty()) << "moving never clicks";
}

TEST_F(FocusNavigatorTest, EnterAndTheAButtonClickTheFocusedButtonEscapeAndBGoBack) {
  Key(SDL_SCANCODE_DOWN);  // shows the focus on A
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"D", "E"}));
  Key(SDL_SCANCODE_ESCAPE);
  Pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigatorTest, SkipsButtonsThatCannotBeTouched) {
  buttons[1]->SetColliderEnabled(false);
  buttons[2]->gameObject->SetActive(false);
  scope->firstFocus = buttons[0];
  // Shows the focus on A. With B and C out, the next press finds E, 200 right and 200 down, before
  // F, 400 right: a move may leave its row.
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focused(), "E") << "past the untouchable B, the nearest ahead is E";
}

TEST_F(FocusNavigatorTest, ADialogTakesTheKeysAndGivesThemBackWithTheFocusWhereItWas) {
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(Focused(), "B");
  engine::GameObject* dialog = scene->CreateObject("Dialog", root->transform);
  auto* top = dialog->AddComponent<FocusScope>();
  top->priority = 10;
  Button* ok = MakeButton("OK", {0, 0}, {100, 50}, 5, &dialog->transform);
  int oks = 0;
  ok->onClick.Subscribe([&](const engine::TouchEvent&) { ++oks; });
  int dialogBacks = 0;
  top->onBack.Subscribe([&] { ++dialogBacks; });
  Frames(1);
  // No direction key comes first: OK already has the focus once the dialog takes over.
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(dialogBacks, 1);
  EXPECT_EQ(backs, 0) << "the screen under the dialog heard nothing";
  EXPECT_TRUE(clicks.empty());
  dialog->SetActive(false);
  Frames(1);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(FocusNavigatorTest, AHeldDirectionRepeatsAfterADelay) {
  nav->repeatDelay = 0.3f;
  nav->repeatEvery = 0.1f;
  scope->firstFocus = buttons[0];
  Key(SDL_SCANCODE_DOWN);  // the first press only shows the focus, on the first button
  ASSERT_EQ(Focused(), "A");
  // Injects only the key-down, as Key would run the whole stroke; without a release the key stays
  // held through the waits below.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  e.key.state = SDL_PRESSED;
  input->Inject(e);
  Frames(1);
  EXPECT_EQ(Focused(), "B") << "the press itself moves once";
  Seconds(0.2f);
  EXPECT_EQ(Focused(), "B") << "no repeat before the delay";
  // About 0.4 s held in all: the repeat at 0.3 s moves to C. A second one near 0.4 s could not
  // change the result, because C is at the right edge.
  Seconds(0.2f);
  EXPECT_EQ(Focused(), "C");
}

}  // namespace
