// Drawing in the slot colour, the hit flash, outfits, limb lines and the damage numbers.
#include <gtest/gtest.h>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterRenderer.h"
#include "character/PartRenderer.h"
#include "character/ShowDamage.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"

namespace {

class VisualsTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    info = Spawn();
    renderer = info->characterRenderer;
  }
  bool PaintedIn(const engine::Color& c) const {
    bool all = renderer->headRend->color == c;
    for (engine::LineRenderer* l : renderer->lines) all = all && l->startColor == c && l->endColor == c;
    return all;
  }
  CharacterInformation* info = nullptr;
  CharacterRenderer* renderer = nullptr;
  const engine::Color slot = engine::Color::FromBytes(40, 150, 230);
};

TEST_F(VisualsTest, SlotColourOnEveryLineAndTheHeadOnDefaultOrderOne) {
  info->SetColor(slot);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->baseColor, slot);
  ASSERT_GE(renderer->lines.size(), 5u);
  for (engine::LineRenderer* l : renderer->lines) {
    EXPECT_EQ(l->sortingLayerName, "Default");
    EXPECT_EQ(l->sortingOrder, 1);
    EXPECT_TRUE(l->roundCaps);
  }
  EXPECT_EQ(renderer->headRend->sortingLayerName, "Default");
  EXPECT_EQ(renderer->headRend->sortingOrder, 1);
  EXPECT_EQ(renderer->headRend->sprite, "head");
}

TEST_F(VisualsTest, FlashFadesBackExactlyToTheBaseColour) {
  info->SetColor(slot);
  info->ShowHit();
  EXPECT_TRUE(PaintedIn(engine::Color::White()));
  Seconds(0.25f);
  EXPECT_FALSE(PaintedIn(engine::Color::White()));
  EXPECT_FALSE(PaintedIn(slot));
  Seconds(0.3f);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->baseColor, slot);
}

TEST_F(VisualsTest, SecondHitRestartsTheFlashAtFullWhite) {
  info->SetColor(slot);
  info->ShowHit();
  Seconds(0.2f);
  info->ShowHit();
  EXPECT_TRUE(PaintedIn(engine::Color::White()));
  Seconds(0.45f);  // 0.65 s after the first hit, 0.45 s after the second
  EXPECT_FALSE(PaintedIn(slot));
  Seconds(0.1f);
  EXPECT_TRUE(PaintedIn(slot));
}

TEST_F(VisualsTest, OutfitShowsOnlyItsCostume) {
  ASSERT_GE(info->OutfitSet.size(), 7u);
  OutfitData hat;
  hat.id = 2;
  info->SetOutFit(hat);
  for (size_t i = 0; i < info->OutfitSet.size(); ++i) EXPECT_EQ(info->OutfitSet[i]->ActiveSelf(), i == 2);
  auto* piece = info->OutfitSet[2]->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->sprite, "costume_hat");
  OutfitData unknown;
  unknown.id = 40;
  info->SetOutFit(unknown);
  for (engine::GameObject* o : info->OutfitSet) EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(info->activeOutfit.id, 40);
}

TEST_F(VisualsTest, LimbLinesLieFlatInThePlayPlane) {
  Seconds(0.5f);
  for (PartRenderer* part : info->GetComponentsInChildren<PartRenderer>()) {
    ASSERT_EQ(part->line->PositionCount(), static_cast<int>(part->transforms.size()));
    for (size_t i = 0; i < part->transforms.size(); ++i) {
      engine::Vector3 joint = part->transforms[i]->Position();
      EXPECT_EQ(part->line->positions[i], engine::Vector3(0, joint.y, joint.z));
    }
  }
}

TEST_F(VisualsTest, HeadIsMirroredWhenFacingScreenLeft) {
  Frames(1);  // facing +z, screen-left
  EXPECT_TRUE(renderer->headRend->flipX);
}

class DamageNumbersTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::GameObject* go = scene->CreateObject("Numbers");
    display = go->AddComponent<ShowDamage>();
    display->moveAmount = {40, 90};
    display->duration = 1.0f;
    engine::GameObject* sampleGo = scene->CreateObject("Sample", &go->transform);
    auto* sample = sampleGo->AddComponent<engine::Label>();
    sample->SetText("-");
    sampleGo->AddComponent<engine::TweenPosition>();
    auto* fade = sampleGo->AddComponent<engine::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    sampleGo->SetActive(false);
    display->sampleLabel = sample;
  }
  ShowDamage* display = nullptr;
};

TEST_F(DamageNumbersTest, HeadshotsAreYellowAndLarger) {
  engine::Label* crit = display->Show(36, true, {100, 50});
  EXPECT_EQ(crit->text, "-36");
  EXPECT_EQ(crit->fontSize, 50.0f);
  EXPECT_EQ(crit->color, engine::Color(1.0f, 0.9215686f, 0.0156863f, 1.0f));
  engine::Label* plain = display->Show(30, false, {0, 0});
  EXPECT_EQ(plain->text, "-30");
  EXPECT_EQ(plain->fontSize, 30.0f);
  EXPECT_EQ(plain->color, engine::Color::White());
}

TEST_F(DamageNumbersTest, NumberRisesFadesAndRemovesItself) {
  engine::Ref<engine::Label> label = display->Show(12, false, {10, 20});
  auto* move = label->GetComponent<engine::TweenPosition>();
  EXPECT_EQ(move->to.y, 20 + 90.0f);
  EXPECT_LE(std::fabs(move->to.x - 10), 40.0f);
  Seconds(0.8f);
  EXPECT_NEAR(label->transform->LocalPosition().y, 110.0f, 1e-3f);
  EXPECT_LT(label->alpha, 0.3f);
  Seconds(0.5f);
  EXPECT_FALSE(label);
}

}  // namespace
