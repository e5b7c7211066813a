// What a player sees of a stickman through the match's camera on a 1280 x 720 screen, at the
// farthest the camera goes there, drawn by the offscreen backend with the game's own art: limb lines thick enough for a phone, a head in
// proportion to them, a figure that keeps its share of the screen, effects big enough to see, and
// a mark on the head that tells the four slots apart when their colours do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character/CharacterRenderer.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "support/StickmanFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

// The camera rests at its content size and moves back for a large arena only as far as keeps a
// standing fighter (1.8 units) at 11 % of a 16:9 screen's height (HudFramingTest holds it to that).
float FarthestCameraSize() {
  engine::ContentNode match = engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/match.json");
  constexpr float kFighter = 1.8f, kLeastShare = 0.11f;
  return std::max(match["camera"]["orthographicSize"].Positive(), kFighter / (2.0f * kLeastShare));
}

class LookTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
    ASSERT_TRUE(backend->Ok()) << backend->Error();
    render = std::make_unique<engine::RenderSystem>(backend.get());
    scene->AddSystem(render.get());
    const std::string art = std::string(TUMBRA_GENERATED_DIR) + "/art/";
    atlas = engine::Atlas::Load(art + "atlas.png", art + "atlas.json");
    ASSERT_TRUE(atlas) << "the game's art is drawn at build time into " << art;
    render->SetAtlas(atlas.get());
    engine::GameObject* cam = scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(Vector3(-20, 1, 0));
    cam->transform.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = FarthestCameraSize();
    camera->backgroundColor = Color::Black();
  }

  void TearDown() override {
    scene->DestroyAllImmediate();
    scene->RemoveSystem(render.get());
    render.reset();
    atlas.reset();
    backend.reset();
    StickmanFixture::TearDown();
  }

  // A stickman of slot `slot` standing at `z`, without the health bar over it.
  CharacterInformation* Standing(float z = 0.0f, int slot = 0) {
    CharacterInformation* c = Spawn(z, slot);
    Health(c).hpGroup->SetActive(false);
    c->SetSlotMark(slot);
    return c;
  }

  engine::CapturedImage Draw() {
    Frames(1);
    std::string error;
    auto image = engine::ScreenCapture::Capture(*backend, error);
    EXPECT_TRUE(image.has_value()) << error;
    return image ? *image : engine::CapturedImage{};
  }

  // Where a world point lands on the captured picture, in pixels from its top-left corner.
  engine::Vector2 Pixel(const Vector3& world) const {
    Vector3 s = camera->WorldToScreenPoint(world, kWidth, kHeight);
    return {s.x, static_cast<float>(kHeight) - s.y};
  }

  static bool Lit(const engine::CapturedImage& img, float x, float y) {
    int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= img.width || py >= img.height) return false;
    auto p = img.Pixel(px, py);
    return p[0] + p[1] + p[2] > 3 * 127;
  }

  // Lit length, in pixels, of the run through `at` along the unit direction `dir`.
  static float Run(const engine::CapturedImage& img, engine::Vector2 at, engine::Vector2 dir) {
    constexpr float kStep = 0.25f;
    if (!Lit(img, at.x, at.y)) return 0.0f;
    float run = kStep;
    for (float side : {1.0f, -1.0f}) {
      for (float t = kStep; Lit(img, at.x + side * dir.x * t, at.y + side * dir.y * t) && t < 100.0f; t += kStep)
        run += kStep;
    }
    return run;
  }

  // Only `keep` draws; everything else of the stickman is hidden.
  static void DrawOnly(CharacterInformation* c, engine::Renderer* keep) {
    CharacterRenderer* r = c->characterRenderer;
    for (engine::LineRenderer* l : r->lines) l->SetEnabled(l == keep);
    r->headRend->SetEnabled(r->headRend == keep);
    r->markRend->SetEnabled(r->markRend == keep);
  }

  float PixelsPerUnit() const { return camera->PixelsPerUnit(kHeight); }

  std::unique_ptr<engine::OffscreenBackend> backend;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::Atlas> atlas;
  engine::Camera* camera = nullptr;
};

// Each limb line measured across its first segment's middle, one line drawn at a time; the head
// across its centre.
TEST_F(LookTest, LimbLinesAreAtLeastSixPixelsThickAndTheHeadIsInProportion) {
  CharacterInformation* c = Standing();
  c->SetColor(Color::White());
  Seconds(1.5f);
  CharacterRenderer* r = c->characterRenderer;
  float thinnest = 1e9f;
  for (size_t i = 0; i < r->lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    engine::LineRenderer* line = r->lines[i];
    DrawOnly(c, line);
    engine::CapturedImage img = Draw();
    engine::Vector2 a = Pixel(line->positions[0]), b = Pixel(line->positions[1]);
    engine::Vector2 along = (b - a).Normalized();
    float width = Run(img, (a + b) * 0.5f, {-along.y, along.x});
    EXPECT_GE(line->startWidth * PixelsPerUnit(), 6.0f) << "pixels the line is drawn across";
    EXPECT_GE(width, 6.0f) << "pixels across the limb";
    EXPECT_LE(width, 12.0f) << "pixels across the limb: a line, not a band";
    thinnest = std::min(thinnest, width);
  }
  DrawOnly(c, r->headRend);
  float head = Run(Draw(), Pixel(r->headRend->transform->Position()), {1, 0});
  EXPECT_GE(head, 2.5f * thinnest) << "a head, not a knob on the line";
  EXPECT_LE(head, 4.0f * thinnest) << "a head, not a balloon";
}

TEST_F(LookTest, AStandingStickmanIsAtLeastElevenPercentOfTheScreenHigh) {
  CharacterInformation* c = Standing();
  c->SetColor(Color::White());
  Seconds(1.5f);
  engine::CapturedImage img = Draw();
  const int column = static_cast<int>(Pixel(c->mainRig->Position()).x);
  int top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = std::max(0, column - 60); x < std::min(kWidth, column + 60); ++x) {
      if (!Lit(img, static_cast<float>(x), static_cast<float>(y))) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(bottom, top) << "the stickman is drawn";
  EXPECT_GE(bottom - top + 1, 0.11 * kHeight) << "pixels from the top of the head to the feet";
}

// Four fighters in one colour, as two red ones in a heap look: what is drawn inside their heads
// (the part a costume's brim or a tilt does not reach) must differ for every pair. Without marks
// the same comparison finds the heads alike, so it is the marks that tell them apart.
TEST_F(LookTest, EachSlotWearsAMarkThatTellsItApartInAnyColourAndOutfit) {
  std::vector<CharacterInformation*> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(Standing(-4.5f + 3.0f * static_cast<float>(i), i));
  for (CharacterInformation* c : slots) c->SetColor(Color::FromBytes(226, 72, 61));
  Seconds(1.5f);
  const float inner = 0.35f * slots[0]->characterRenderer->headRend->size.x * PixelsPerUnit();
  auto insides = [&](const engine::CapturedImage& img) {
    std::vector<std::vector<int>> heads;
    for (CharacterInformation* c : slots) {
      engine::Vector2 centre = Pixel(c->headTransform->Position());
      std::vector<int> values;
      for (float dy = -inner; dy <= inner; dy += 1.0f) {
        for (float dx = -inner; dx <= inner; dx += 1.0f) {
          if (dx * dx + dy * dy > inner * inner) continue;
          auto p = img.Pixel(static_cast<int>(centre.x + dx), static_cast<int>(centre.y + dy));
          values.push_back(p[0] + p[1] + p[2]);
        }
      }
      heads.push_back(values);
    }
    return heads;
  };
  // The share of the inner disc that differs clearly between the two least different heads.
  auto leastApart = [&](const engine::CapturedImage& img) {
    auto heads = insides(img);
    float least = 1.0f;
    for (size_t a = 0; a < heads.size(); ++a) {
      for (size_t b = a + 1; b < heads.size(); ++b) {
        size_t n = std::min(heads[a].size(), heads[b].size()), differ = 0;
        for (size_t k = 0; k < n; ++k) differ += std::abs(heads[a][k] - heads[b][k]) > 150;
        least = std::min(least, static_cast<float>(differ) / static_cast<float>(n));
      }
    }
    return least;
  };
  const struct {
    const char* what;
    void (*dress)(CharacterInformation*);
  } looks[] = {
      {"in the slot colour", [](CharacterInformation*) {}},
      {"white in a hit's flash", [](CharacterInformation* c) { c->ShowHit(); }},
      {"under the knight's helmet", [](CharacterInformation* c) {
         OutfitData helmet;
         helmet.id = 4;
         c->SetOutFit(helmet);
       }},
  };
  for (const auto& look : looks) {
    SCOPED_TRACE(look.what);
    for (CharacterInformation* c : slots) look.dress(c);
    EXPECT_GE(leastApart(Draw()), 0.12f);
  }
  for (CharacterInformation* c : slots) {
    c->SetOutFit(OutfitData{});
    c->SetSlotMark(-1);
  }
  Seconds(1.0f);  // past the flash
  EXPECT_LT(leastApart(Draw()), 0.02f) << "unmarked heads of one colour look alike";
}

// Sizes at their start, when they are largest: big enough to see on a phone and, for a whole
// burst together, far from a screen-filling blur.
TEST(LookContent, EveryEffectsParticlesAreReadableAndNoBurstFillsTheScreen) {
  StickmanRecipe recipe = StickmanRecipe::Parse(
      engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/" + StickmanTemplate::kFileName));
  const float ppu = static_cast<float>(kHeight) / (2.0f * FarthestCameraSize());
  ASSERT_FALSE(recipe.particles.empty());
  for (const auto& [name, p] : recipe.particles) {
    SCOPED_TRACE(name);
    EXPECT_GE(p.size.x * ppu, 8.0f) << "pixels across the smallest particle";
    EXPECT_LE(p.size.y * ppu, 32.0f) << "pixels across the largest particle";
    float alive = static_cast<float>(p.burstCount) + p.emissionRate * p.lifetime.y;
    float cover = alive * p.size.y * p.size.y * ppu * ppu;
    EXPECT_LE(cover, 0.05f * kWidth * kHeight) << "pixels all of an effect's particles cover at most";
  }
}

}  // namespace
