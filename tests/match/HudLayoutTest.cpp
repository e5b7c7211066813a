// The weapon choice and the results at the common screen shapes, with the real fonts: every
// window on the screen, every text inside its window and its button, no text over another.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISprite.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "progression/PersistenData.h"
#include "services/AdService.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "ui/MenuUI.h"

namespace {

// The corners are ordered, with x0 not above x1 and y0 not above y1, and both comparisons rely on
// it. Boxes that merely touch do not overlap: 0 to 10 and 10 to 20 share an edge and pass.
struct Box {
  float x0, y0, x1, y1;  // screen pixels
  // The slack widens the outer box on all four sides. With a slack of 1, a text starting at 99.5
  // still counts as inside a frame starting at 100.
  bool Within(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
  return out.str();
}

class HudLayoutTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    UseScreen(1280, 720);
    AdService::SetProvider(&ads);
    Frames(2);
  }
  // The renderer sets the screen's size from its target: one target per screen shape.
  void UseScreen(int w, int h) {
    // The old renderer leaves the scene before it is destroyed, and it goes before the backend it
    // points to is replaced. On the first call there is none yet, hence the check.
    if (render) scene->RemoveSystem(render.get());
    render.reset();
    backend = std::make_unique<engine::OffscreenBackend>(w, h);
    ASSERT_TRUE(backend->Ok()) << backend->Error();
    render = std::make_unique<engine::RenderSystem>(backend.get());
    render->SetDrawEveryFrame(false);
    scene->AddSystem(render.get());
    engine::Screen::SetSize(w, h);
    std::string error;
    ASSERT_TRUE(render->Text().SetFonts(std::string(TUMBRA_FONT_DIR) + "/DejaVuSans.ttf",
                                        std::string(TUMBRA_FONT_DIR) + "/DejaVuSans-Bold.ttf", error))
        << error;
    // One frame lets the scene lay itself out for the new size before anything is measured.
    Frames(1);
  }
  void TearDown() override {
    scene->RemoveSystem(render.get());
    GameSceneFixture::TearDown();
    // The scene goes first, then the renderer, then the backend that the renderer holds by plain
    // pointer. The provider is cleared because it is a member of this fixture and is about to be
    // destroyed.
    scene.reset();
    render.reset();
    backend.reset();
    AdService::SetProvider(nullptr);
    engine::Screen::SetSize(1280, 720);
  }

  Box OnScreen(const engine::Widget& w) {
    engine::Widget::Rect r = w.RootRect();
    engine::Vector2 lo = w.Root()->RootToScreen({r.x, r.y}), hi = w.Root()->RootToScreen({r.x + r.w, r.y + r.h});
    // Two opposite corners are converted and then sorted, so the box stays ordered even if the
    // conversion flips an axis.
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  }

  // `window`'s back sprite on the screen, each live text inside it and inside the button it sits
  // on, and no two texts over each other.
  void CheckWindow(engine::GameObject* window, const char* backName, int w, int h) {
    engine::UISprite* back = nullptr;
    for (auto* s : window->GetComponentsInChildren<engine::UISprite>()) {
      if (s->gameObject->name == backName) back = s;
    }
    ASSERT_NE(back, nullptr) << backName;
    Box frame = OnScreen(*back);
    EXPECT_TRUE(frame.Within({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0)) << backName << " " << Describe(frame);
    std::vector<std::pair<engine::Label*, Box>> texts;
    for (engine::Label* l : window->GetComponentsInChildren<engine::Label>()) {
      if (l->text.empty()) continue;
      // Measured before its box is taken, so that the box reflects the current text in the real
      // font.
      l->Measure();
      Box b = OnScreen(*l);
      // Stored before the list check below, so texts inside a list skip the frame and button
      // checks but are still compared with the others for overlap.
      texts.emplace_back(l, b);
      // A list's window clips what lies beyond it; the window itself must fit.
      if (auto* list = l->GetComponentInParent<engine::ScrollView>()) {
        EXPECT_TRUE(OnScreen(*list).Within(frame, 0)) << "the list leaves its window";
        continue;
      }
      EXPECT_TRUE(b.Within(frame, 1)) << "\"" << l->text << "\" " << Describe(b) << " leaves " << Describe(frame);
      engine::Transform* parent = l->transform->Parent();
      if (auto* face = parent ? parent->gameObject->GetComponent<engine::Button>() : nullptr) {
        EXPECT_TRUE(b.Within(OnScreen(*face), 1)) << "\"" << l->text << "\" leaves its button";
      }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      // Starting after i visits every pair once and never compares a text with itself.
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second))
            << "\"" << texts[i].first->text << "\" over \"" << texts[j].first->text << "\"";
      }
    }
  }

  std::unique_ptr<engine::OffscreenBackend> backend;
  std::unique_ptr<engine::RenderSystem> render;
  ScriptedAdProvider ads;
};

TEST_F(HudLayoutTest, TheChoiceAndTheResultsFitAtEveryScreenShape) {
  // The longest names and the widest numbers a player can meet.
  for (int id : game->pickups->WeaponIds()) PersistenData::SetWeaponLevel(id, 19);
  PersistenData::SetWeaponLevel(game->pickups->WeaponIds().back(), -1);  // one left to try for free
  // Levels are stored from 0 and shown from 1, so 998 stands for level 999, the widest number of
  // three digits.
  game->Session().SetLevel(998);
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  game->menuUI->Play();
  ASSERT_TRUE(game->ingameUI->panelSelectWeapon->ActiveInHierarchy());
  ASSERT_TRUE(game->ingameUI->freeWeaponOffer->ActiveInHierarchy());
  Seconds(0.5f);  // the window's pop-in
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    UseScreen(s.w, s.h);
    CheckWindow(game->ingameUI->panelSelectWeapon, "Choice back", s.w, s.h);
  }
  UseScreen(1280, 720);
  game->ingameUI->StartPlayGame();
  Seconds(3.0f);
  CharacterInformation* player = game->Players()[0].get();
  player->GetComponent<CharacterHealth>()->TakeDamage(1e9f, nullptr, false);
  Seconds(0.6f);
  // Ends the level while the revival offer is waiting, as declining it would. The totals are
  // written right after this, before the results open, so the panel is filled with the widest
  // numbers.
  game->EndGame();
  player->kills = 999;
  player->damage = 999999;
  player->headShots = 999;
  Seconds(4.0f);
  ASSERT_TRUE(game->ingameUI->panelPostGame->ActiveInHierarchy());
  // The optional button and dialog must be present, or their texts would drop out of the check
  // unnoticed.
  ASSERT_TRUE(game->ingameUI->x2CoinButton->ActiveInHierarchy());
  ASSERT_TRUE(game->ingameUI->RateDialog->ActiveInHierarchy());
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    UseScreen(s.w, s.h);
    CheckWindow(game->ingameUI->panelPostGame, "Results back", s.w, s.h);
  }
}

}  // namespace
