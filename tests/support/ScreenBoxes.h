#pragma once

#include <algorithm>
#include <vector>

#include "character/Controller.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "match/Game.h"
#include "match/IngameUI.h"

namespace testing_support {

// A rectangle on the screen, in pixels with the origin bottom left.
struct ScreenBox {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(int w, int h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

// Where the main camera draws the world box with corners `a` and `b`.
inline ScreenBox OnScreen(const engine::Vector3& a, const engine::Vector3& b) {
  engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(a), q = engine::Camera::Main()->WorldToScreenPoint(b);
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// Every widget of the fight's HUD and of the thumb controls, where it is drawn.
inline std::vector<ScreenBox> HudBoxes(Game& game) {
  std::vector<engine::GameObject*> parts{game.ingameUI->panelInplay, game.playerController->gameObject};
  std::vector<ScreenBox> boxes;
  for (engine::GameObject* part : parts) {
    for (engine::UIAnchor* a : part->GetComponentsInChildren<engine::UIAnchor>(true)) a->Apply();
    for (engine::Widget* w : part->GetComponentsInChildren<engine::Widget>(true)) {
      engine::Widget::Rect r = w->RootRect();
      if (r.w <= 0 || r.h <= 0) continue;
      engine::Vector2 lo = w->Root()->RootToScreen({r.x, r.y}), hi = w->Root()->RootToScreen({r.x + r.w, r.y + r.h});
      boxes.push_back({lo.x, lo.y, hi.x, hi.y});
    }
  }
  return boxes;
}

}  // namespace testing_support
