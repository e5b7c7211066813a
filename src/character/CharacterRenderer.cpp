/*
 * Paints the limb lines and the head from three things: the base colour, whether the stickman is
 * dead, and a running hit flash. RestColor combines the first two, FlashColorOnHit starts the
 * timer, and Update blends from the hit colour back to rest until the timer runs out.
 */
#include "character/CharacterRenderer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

void CharacterRenderer::SetColor(const engine::Color& c, bool init) {
  if (init) {
    baseColor = c;
    // The dead show the faded colour instead of the raw one. Passing false for init ends the
    // recursion and keeps the faded colour out of baseColor.
    if (dead) {
      SetColor(RestColor(), false);
      return;
    }
  }
  for (engine::LineRenderer* line : lines) {
    if (!line) continue;
    line->startColor = line->endColor = c;
    line->sortingLayerName = kSortingLayer;
    line->sortingOrder = kSortingOrder;
  }
  if (headRend) {
    headRend->sortingLayerName = kSortingLayer;
    headRend->sortingOrder = kSortingOrder;
    headRend->color = c;
  }
}

void CharacterRenderer::SetSlotMark(int slot) {
  if (!markRend) return;
  bool known = slot >= 0 && static_cast<size_t>(slot) < slotMarks.size();
  markRend->sprite = known ? slotMarks[static_cast<size_t>(slot)] : "";
}

void CharacterRenderer::FlashColorOnHit() {
  lerping = hitTime;
  SetColor(engine::Color::Lerp(RestColor(), hitColor, hitBlend), false);
}

engine::Color CharacterRenderer::RestColor() const {
  return dead ? engine::Color::Lerp(baseColor, deadColor, deadBlend) : baseColor;
}

void CharacterRenderer::SetDead(bool isDead) {
  dead = isDead;
  if (markRend) markRend->color.a = dead ? deadMarkAlpha : 1.0f;
  // A running flash is left alone, since Update blends towards the new rest colour anyway.
  if (lerping <= 0.0f) SetColor(RestColor(), false);
}

void CharacterRenderer::Update() {
  if (lerping <= 0.0f) return;
  lerping -= engine::Time::DeltaTime();
  // At t = 0 the blend is exactly the base colour, so the flash leaves no trace.
  float t = hitTime > 0.0f ? engine::Mathf::Clamp01(lerping / hitTime) : 0.0f;
  // With hitTime 0.2, lerping 0.1 and hitBlend 0.8, t is 0.5 and the hit colour's share is 0.4.
  SetColor(engine::Color::Lerp(RestColor(), hitColor, t * hitBlend), false);
}
