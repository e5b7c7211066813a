#pragma once

#include "engine/math/Vector2.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Transform;

// A clipped window onto its content (its first child unless set): widgets below it draw and
// take touches only inside its rectangle. Drags on it or on anything inside it move the content
// along one axis, kept within the content's extent, with a little momentum after release.
class ScrollView : public Widget {
 public:
  enum class Movement { Vertical, Horizontal };

  ScrollView();

  Movement movement = Movement::Vertical;
  Transform* content = nullptr;
  float momentumDecay = 6.0f;  // 1/s; higher stops sooner

  // Moves the content by a drag of `delta` reference units, within its extent.
  void Drag(Vector2 delta);
  void Release();
  // Moves the content without momentum (a mouse wheel).
  void Scroll(Vector2 delta);
  // Back to the start: the content's top (vertical) or left edge (horizontal) at the view's.
  void ResetPosition();
  // Content edges relative to the view's: how far it can still move, in reference units.
  Widget::Rect ContentRect() const;

  void Update() override;

 private:
  Transform* Content();
  void Move(float amount);
  void Constrain();

  float velocity_ = 0.0f;  // reference units per second along the axis
  float lastDragAmount_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace engine
