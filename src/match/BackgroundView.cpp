/*
 * Hands the picture at an index to the current render system; an index outside the list changes
 * nothing.
 */
#include "match/BackgroundView.h"

#include "engine/render/RenderSystem.h"

void BackgroundView::Show(int index) {
  if (index < 0 || index >= static_cast<int>(bgSprites.size())) return;
  shown = index;
  if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->SetBackground(bgSprites[static_cast<size_t>(index)]);
}
