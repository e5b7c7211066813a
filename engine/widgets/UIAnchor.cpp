/*
 * Places objects relative to the screen's edges, using the root's scale to turn the output size
 * into reference units. Apply recomputes x and y from the current screen size and leaves z alone.
 */
#include "engine/widgets/UIAnchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"

namespace engine {

Vector2 UIAnchor::VisibleHalfExtents() {
  float s = UIRoot::ScaleFor(Screen::Width(), Screen::Height());
  return {static_cast<float>(Screen::Width()) * 0.5f / s, static_cast<float>(Screen::Height()) * 0.5f / s};
}

Vector2 UIAnchor::Position() const {
  Vector2 half = VisibleHalfExtents();
  return {anchor.x * half.x + offset.x, anchor.y * half.y + offset.y};
}

void UIAnchor::Apply() {
  Vector2 p = Position();
  Vector3 local = transform->LocalPosition();
  transform->SetLocalPosition({p.x, p.y, local.z});
}

float UIAnchor::Reach(const std::vector<UIAnchor*>& anchors, float edge) {
  const float half = VisibleHalfExtents().y;
  float reach = 0.0f;
  for (UIAnchor* a : anchors) {
    if (a->anchor.y != edge) continue;
    // Applied first so that the rectangles below match the current screen size.
    a->Apply();
    for (const Widget* w : a->gameObject->GetComponentsInChildren<Widget>(true)) {
      Widget::Rect r = w->RootRect();
      // With a half height of 360, a widget at the bottom whose top is at -300 reaches 60.
      reach = std::max(reach, edge < 0.0f ? r.y + r.h + half : half - r.y);
    }
  }
  return reach;
}

}  // namespace engine
