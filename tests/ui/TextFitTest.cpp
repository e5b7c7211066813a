#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIAnchor.h"
#include "match/Game.h"
#include "progression/PersistenData.h"
#include "startup/GameStartup.h"
#include "support/SceneFixture.h"
#include "ui/DevScreenOpener.h"
#include "ui/MenuScreen.h"
#include "ui/MenuUI.h"

namespace {

struct Shape {
  int w, h;
};

// A text squeezed under this share of its size to fit its box no longer reads as that size.
constexpr float kLegible = 0.7f;

// Every menu screen in every language, measured with the game's fonts at a phone's and two
// desktop shapes: each text stays on the screen, inside the button it names, and big enough to
// read (a text squeezed under 70 % of its size to fit does not count as fitting).
class TextFitTest : public testing_support::SceneFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(GetParam().w, GetParam().h);
    render = std::make_unique<engine::RenderSystem>();
    render->SetDrawEveryFrame(false);
    std::string error;
    ASSERT_TRUE(render->Text().SetFonts(TUMBRA_FONT_DIR "/DejaVuSans.ttf", TUMBRA_FONT_DIR "/DejaVuSans-Bold.ttf", error))
        << error;
    physics = std::make_unique<engine::PhysicsWorld>();
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
    scene->AddSystem(physics.get());
    scene->AddSystem(render.get());
    GameStartup::Settings settings;
    settings.contentDir = TUMBRA_CONTENT_DIR;
    settings.sounds = [](const std::string&) { return nullptr; };
    game = GameStartup::Build(*scene, settings);
    Frames(2);
  }
  void TearDown() override {
    scene->DestroyAllImmediate();
    scene->RemoveSystem(render.get());
    scene->RemoveSystem(physics.get());
    scene->RemoveSystem(input.get());
    SceneFixture::TearDown();
    engine::Screen::SetSize(1280, 720);
  }

  void Open(const std::string& name) {
    MenuUI* menu = game->menuUI;
    for (MenuScreen* s : menu->Screens()) s->Dismiss();
    menu->ShowMenuButtons(false);
    auto* opener = scene->CreateObject("Opener")->AddComponent<DevScreenOpener>();
    opener->menu = menu;
    opener->screen = name;
    Seconds(name == "menu" || name == "reward" ? 1.8f : 0.4f);
  }

  // Problems with the texts shown under `top`, one line each.
  std::string Check(engine::GameObject* top) {
    std::ostringstream out;
    engine::Vector2 half = engine::UIAnchor::VisibleHalfExtents();
    for (engine::Label* l : top->GetComponentsInChildren<engine::Label>()) {
      if (l->text.empty() || l->alpha <= 0) continue;
      l->Measure();
      engine::Widget::Rect r = l->RootRect();
      std::string what = "\"" + l->text + "\" (" + l->gameObject->name + ")";
      const float slack = 1.0f;
      if (r.x < -half.x - slack || r.x + r.w > half.x + slack || r.y < -half.y - slack || r.y + r.h > half.y + slack)
        out << what << " leaves the screen\n";
      int lines = 1 + static_cast<int>(std::count(l->text.begin(), l->text.end(), '\n'));
      if (l->size.y < kLegible * l->fontSize * static_cast<float>(lines)) out << what << " is squeezed too small to read\n";
      engine::Transform* parent = l->transform->Parent();
      engine::Button* b = parent ? parent->gameObject->GetComponent<engine::Button>() : nullptr;
      if (b && b->size.x > 0) {
        engine::Widget::Rect br = b->RootRect();
        if (r.x < br.x - slack || r.x + r.w > br.x + br.w + slack) out << what << " sticks out of its button\n";
      }
    }
    return out.str();
  }

  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::InputSystem> input;
  Game* game = nullptr;
};

TEST_P(TextFitTest, EveryScreenFitsItsTextsInEveryLanguage) {
  for (int language = 0; language < 3; ++language) {
    PersistenData::SetLanguage(language);
    for (const std::string& name : DevScreenOpener::Names()) {
      SCOPED_TRACE(name + " in language " + std::to_string(language));
      Open(name);
      MenuScreen* top = game->menuUI->TopScreen();
      if (name != "menu") {
        ASSERT_NE(top, nullptr) << "the screen opened";
      } else {
        ASSERT_EQ(top, nullptr);
      }
      EXPECT_EQ(Check(top ? top->Panel : game->menuUI->Panel), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextFitTest, ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
