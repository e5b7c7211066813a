/*
 * Draws a chain of joints as a line, taking each joint's y and z every frame.
 */
#include "character/PartRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

void PartRenderer::Start() {
  line = GetComponent<engine::LineRenderer>();
  if (line) line->SetPositionCount(static_cast<int>(transforms.size()));
  Update();
}

void PartRenderer::Update() {
  if (!line) return;
  for (size_t i = 0; i < transforms.size(); ++i) {
    // A null joint keeps its slot, so later points still match their joints.
    if (!transforms[i]) continue;
    engine::Vector3 p = transforms[i]->Position();
    line->SetPosition(static_cast<int>(i), {0.0f, p.y, p.z});
  }
  line->SetEnabled(true);
}
