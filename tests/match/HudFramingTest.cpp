// Every arena at every common screen shape, framed by the camera as a player sees it at the
// countdown's end: no spawn point, floor or platform under a control or a bar of the HUD.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "support/GameSceneFixture.h"
#include "support/ScreenBoxes.h"
#include "ui/MenuUI.h"

namespace {

using Box = testing_support::ScreenBox;

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
  return out.str();
}

class HudFramingTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Frames(2);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Screen::SetSize(1280, 720);
  }

  // What must stay in sight: a standing fighter on every spawn point, the top of every floor and
  // platform (walls and pillars, thin uprights, aside).
  std::vector<std::pair<std::string, Box>> Playfield() {
    std::vector<std::pair<std::string, Box>> out;
    Map* map = game->PlayingMap();
    for (size_t i = 0; i < map->spawnPosition.size(); ++i) {
      engine::Vector3 p = map->spawnPosition[i]->Position();
      out.emplace_back("spawn point " + std::to_string(i),
                       testing_support::OnScreen(p + engine::Vector3(0, 0, -kHalfWidth), p + engine::Vector3(0, kFighterHeight, kHalfWidth)));
    }
    for (engine::BoxCollider* c : map->GetComponentsInChildren<engine::BoxCollider>()) {
      engine::Vector3 s = c->size, centre = c->transform->Position();
      if (!c->gameObject->CompareTag("Ground") || (s.z <= 1.0f && s.y > s.z)) continue;
      float top = centre.y + s.y * 0.5f;
      out.emplace_back(c->gameObject->name, testing_support::OnScreen({0, top, centre.z - s.z * 0.5f}, {0, top, centre.z + s.z * 0.5f}));
    }
    return out;
  }
  void CheckFraming(const std::string& arena) {
    const struct {
      int w, h;
    } screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};
    for (const auto& screen : screens) {
      engine::Screen::SetSize(screen.w, screen.h);
      Seconds(1.5f);  // the camera's spring settles on the new framing
      SCOPED_TRACE(arena + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
      std::vector<Box> hud = testing_support::HudBoxes(*game);
      for (const auto& [what, box] : Playfield()) {
        EXPECT_TRUE(box.Inside(screen.w, screen.h)) << what << " " << Describe(box) << " is off the screen";
        for (const Box& control : hud) {
          EXPECT_FALSE(box.Overlaps(control)) << what << " " << Describe(box) << " lies under " << Describe(control);
        }
      }
      // The fighters keep their size on 16:9 screens: a standing one is at least 11 % of the height.
      if (screen.w * 9 == screen.h * 16) {
        EXPECT_GE(engine::Camera::Main()->PixelsPerUnit(screen.h) * kFighterHeight, 0.11f * screen.h);
      }
    }
  }

  static constexpr float kFighterHeight = 1.8f;  // world units from the feet to the top of the head
  static constexpr float kHalfWidth = 0.35f;
};

TEST_F(HudFramingTest, EveryArenaIsFramedClearOfTheHudAtEveryScreenShape) {
  game->Session().SetLevel(200);  // a level of many waves, each in the next arena of the rotation
  game->menuUI->Play();
  if (game->ingameUI->panelSelectWeapon->ActiveInHierarchy()) game->ingameUI->StartPlayGame();
  std::set<std::string> seen;
  for (int wave = 0; wave < 60 && seen.size() < game->mapPrefabs.size(); ++wave) {
    for (int frame = 0; frame < 600 && (game->ChangingWave() || !game->playerController->canControl); ++frame) Frames(1);
    ASSERT_TRUE(game->playerController->canControl) << "the slide-in and the countdown are over";
    std::string arena = game->PlayingMap()->gameObject->name;
    if (seen.insert(arena).second) CheckFraming(arena);
    for (int i = 1; i < 4; ++i) {
      game->Players()[static_cast<size_t>(i)]->GetComponent<CharacterHealth>()->TakeDamage(1000, game->Players()[0].get(), false);
    }
    Frames(1);
    ASSERT_TRUE(game->ChangingWave()) << "the cleared wave gives way to the next";
  }
  EXPECT_EQ(seen.size(), game->mapPrefabs.size()) << "every arena came up";
}

}  // namespace
