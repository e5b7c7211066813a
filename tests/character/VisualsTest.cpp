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

// Checks a stickman's look by reading the fields of its renderers instead of pixels: colours,
// sorting, sprites, costumes and line points. The tests act through the spawned character (a
// colour, a hit, a death, an outfit), let simulated time pass and compare the result with
// PaintedIn and Flash. Fade times and blends are read from the renderer itself, so the tests
// follow its tuning. A second fixture builds a ShowDamage with a sample label and follows the
// numbers it shows until they are gone.
class VisualsTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    info = Spawn();
    renderer = info->characterRenderer;
  }
  // True only if the head and both ends of each line have exactly this colour, so a single part
  // that differs makes it false. The slot mark is not looked at.
  bool PaintedIn(const engine::Color& c) const {
    bool all = renderer->headRend->color == c;
    for (engine::LineRenderer* l : renderer->lines) all = all && l->startColor == c && l->endColor == c;
    return all;
  }
  // The flash at its height over the slot colour: towards the flash colour, the slot colour still in it.
  engine::Color Flash() const { return engine::Color::Lerp(slot, renderer->hitColor, renderer->hitBlend); }
  CharacterInformation* info = nullptr;
  CharacterRenderer* renderer = nullptr;
  const engine::Color slot = engine::Color::FromBytes(40, 150, 230);
};

TEST_F(VisualsTest, SlotColourOnEveryLineAndTheHeadInTheStickmenSortingPlace) {
  info->SetColor(slot);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->baseColor, slot);
  // The loop below would pass on an empty list, so the count is checked first.
  ASSERT_GE(renderer->lines.size(), 5u);
  for (engine::LineRenderer* l : renderer->lines) {
    EXPECT_EQ(l->sortingLayerName, CharacterRenderer::kSortingLayer);
    EXPECT_EQ(l->sortingOrder, CharacterRenderer::kSortingOrder);
    EXPECT_TRUE(l->roundCaps);
  }
  EXPECT_EQ(renderer->headRend->sortingLayerName, CharacterRenderer::kSortingLayer);
  EXPECT_EQ(renderer->headRend->sortingOrder, CharacterRenderer::kSortingOrder);
  // The health bar draws over the stickman.
  EXPECT_GT(Health(info).hpBar->sortingOrder, CharacterRenderer::kSortingOrder);
  EXPECT_EQ(renderer->headRend->sprite, "head");
}

TEST_F(VisualsTest, FlashFadesBackExactlyToTheBaseColour) {
  const float fade = renderer->hitTime;
  info->SetColor(slot);
  info->ShowHit();
  // No frame has run since ShowHit, so the flash must be painted within the call itself.
  EXPECT_TRUE(PaintedIn(Flash()));
  Seconds(fade / 2.0f);
  EXPECT_FALSE(PaintedIn(Flash()));
  EXPECT_FALSE(PaintedIn(slot));
  // The extra 0.05 s leaves room for the last frame of the fade. The comparison is exact, so the
  // fade has to end on the base colour and not merely close to it.
  Seconds(fade / 2.0f + 0.05f);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->baseColor, slot);
}

TEST_F(VisualsTest, SecondHitRestartsTheFlashAtItsFullColour) {
  const float fade = renderer->hitTime;
  info->SetColor(slot);
  info->ShowHit();
  // In shares of the fade, the second hit lands at 0.4 and so ends at 1.4. The checks below fall
  // at 1.3, when the first hit alone would be over, and at 1.5, when both are.
  Seconds(0.4f * fade);
  info->ShowHit();
  EXPECT_TRUE(PaintedIn(Flash()));
  Seconds(0.9f * fade);  // past the first hit's fade, within the second's
  EXPECT_FALSE(PaintedIn(slot));
  Seconds(0.2f * fade);
  EXPECT_TRUE(PaintedIn(slot));
}

TEST_F(VisualsTest, TheFlashKeepsTheSlotColourAndTheDeadAreFadedWithTheirMarkDimmed) {
  info->SetColor(slot);
  info->SetSlotMark(2);
  // The slot colour's blue exceeds its red by (230 - 40) / 255, about 0.75. A white or grey flash
  // colour at blend b leaves 0.75 * (1 - b) of that, so the check below fails once b goes above
  // about 0.87.
  info->ShowHit();
  // Bright, but not white: the slot's colour can still be told at the flash's height.
  EXPECT_GT(renderer->headRend->color.b - renderer->headRend->color.r, 0.1f);
  Seconds(renderer->hitTime + 0.1f);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->markRend->color.a, 1.0f);
  Health(info).TakeDamage(1000.0f, nullptr, false);
  // Waits out any flash from the blow, so that only the dead colour is left to compare.
  Seconds(renderer->hitTime + 0.1f);
  const engine::Color faded = engine::Color::Lerp(slot, renderer->deadColor, renderer->deadBlend);
  EXPECT_TRUE(PaintedIn(faded)) << "the dead read as dead";
  EXPECT_LT(renderer->markRend->color.a, 0.5f) << "and their number is dimmed";
  // No time passes before the checks, so Respawn must bring back the slot colour and the full mark
  // at once.
  Health(info).Respawn(100.0f);
  EXPECT_TRUE(PaintedIn(slot));
  EXPECT_EQ(renderer->markRend->color.a, 1.0f);
}

TEST_F(VisualsTest, OutfitShowsOnlyItsCostume) {
  ASSERT_GE(info->OutfitSet.size(), 7u);
  OutfitData hat;
  hat.id = 2;
  info->SetOutFit(hat);
  // The outfit's id is the index of its costume in OutfitSet, and the one at that index is the
  // only one left active.
  for (size_t i = 0; i < info->OutfitSet.size(); ++i) EXPECT_EQ(info->OutfitSet[i]->ActiveSelf(), i == 2);
  auto* piece = info->OutfitSet[2]->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->sprite, "costume_hat");
  OutfitData unknown;
  // An id with no costume hides them all, yet it is still kept as the active outfit.
  unknown.id = 40;
  info->SetOutFit(unknown);
  for (engine::GameObject* o : info->OutfitSet) EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(info->activeOutfit.id, 40);
}

TEST_F(VisualsTest, LimbLinesLieFlatInThePlayPlane) {
  Seconds(0.5f);
  for (PartRenderer* part : info->GetComponentsInChildren<PartRenderer>()) {
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(part->line->PositionCount(), static_cast<int>(part->transforms.size()));
    for (size_t i = 0; i < part->transforms.size(); ++i) {
      engine::Vector3 joint = part->transforms[i]->Position();
      // The x is 0 whatever the joint's own x: a joint at (0.02, 1.1, 0.3) needs a point at (0,
      // 1.1, 0.3). Equality is exact, so the points must come from the joints' present positions.
      EXPECT_EQ(part->line->positions[i], engine::Vector3(0, joint.y, joint.z));
    }
  }
}

TEST_F(VisualsTest, HeadIsMirroredWhenFacingScreenLeft) {
  Frames(1);  // facing +z, screen-left
  EXPECT_TRUE(renderer->headRend->flipX);
}

// A ShowDamage set up in code, with round figures that the tests can work out times and places
// from.
class DamageNumbersTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::GameObject* go = scene->CreateObject("Numbers");
    display = go->AddComponent<ShowDamage>();
    display->moveAmount = {40, 90};
    display->duration = 1.0f;
    // Shares of the duration: with 1 s the number stops moving at 0.75 s and is removed at 1.25 s.
    display->moveShare = 0.75f;
    display->lifeShare = 1.25f;
    display->fontSize = 30.0f;
    display->color = engine::Color::White();
    display->criticalFontSize = 50.0f;
    display->criticalColor = yellow;
    engine::GameObject* sampleGo = scene->CreateObject("Sample", &go->transform);
    auto* sample = sampleGo->AddComponent<engine::Label>();
    sample->SetText("-");
    sampleGo->AddComponent<engine::TweenPosition>();
    auto* fade = sampleGo->AddComponent<engine::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    // The sample is only a pattern for the numbers, so it stays inactive.
    sampleGo->SetActive(false);
    display->sampleLabel = sample;
  }
  ShowDamage* display = nullptr;
  const engine::Color yellow{1.0f, 0.9f, 0.0f, 1.0f};
};

TEST_F(DamageNumbersTest, HeadshotsAreYellowAndLarger) {
  engine::Label* crit = display->Show(36, true, {100, 50});
  EXPECT_EQ(crit->text, "-36");
  EXPECT_EQ(crit->fontSize, 50.0f);
  EXPECT_EQ(crit->color, yellow);
  engine::Label* plain = display->Show(30, false, {0, 0});
  EXPECT_EQ(plain->text, "-30");
  EXPECT_EQ(plain->fontSize, 30.0f);
  EXPECT_EQ(plain->color, engine::Color::White());
}

TEST_F(DamageNumbersTest, NumberRisesFadesAndRemovesItself) {
  // Held by a Ref because the label destroys itself during the test; the Ref then reads as false,
  // where a plain pointer would dangle.
  engine::Ref<engine::Label> label = display->Show(12, false, {10, 20});
  auto* move = label->GetComponent<engine::TweenPosition>();
  EXPECT_EQ(move->to.y, 20 + 90.0f);
  // The sideways drift may go either way by up to moveAmount.x, so from 10 the target lies between
  // -30 and 50.
  EXPECT_LE(std::fabs(move->to.x - 10), 40.0f);
  Seconds(0.8f);
  // At 0.8 s the move is over, so the height is the full 20 + 90 = 110 while the label is still
  // fading.
  EXPECT_NEAR(label->transform->LocalPosition().y, 110.0f, 1e-3f);
  EXPECT_LT(label->alpha, 0.3f);
  // 1.3 s in all, just past the 1.25 s of its life.
  Seconds(0.5f);
  EXPECT_FALSE(label);
}

}  // namespace
