#pragma once

#include <SDL.h>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/widgets/TouchEvent.h"

namespace engine {

class Canvas;
class UIRoot;

// Base of the UI's components. A widget sits on an object under a UIRoot; the object's local
// position (in the parent's reference units) places the widget's pivot, `size` is its extent
// before scaling. Alpha and tint multiply down the tree: every widget on an object and its
// ancestors fades and tints what is below it. Widgets draw in ascending depth, then tree order;
// touches go to the last-drawn widget under them whose collider is enabled.
class Widget : public Behaviour {
 public:
  Vector2 size;                  // reference units
  Vector2 pivot{0.5f, 0.5f};     // 0,0 bottom-left … 1,1 top-right
  int depth = 0;
  float alpha = 1.0f;
  Color color = Color::White();  // this widget's own colour (not inherited)
  Color tint = Color::White();   // multiplies this widget and everything below it

  bool ColliderEnabled() const { return colliderEnabled_; }
  void SetColliderEnabled(bool enabled) { colliderEnabled_ = enabled; }

  struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // reference units, bottom-left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  // The widget's rectangle in its root's reference units.
  Rect RootRect() const;
  UIRoot* Root() const;

  struct DrawArgs {
    Canvas& canvas;
    const UIRoot& root;
    float alpha;       // inherited, including this widget's own
    Color tint;        // inherited, including this widget's own
    Rect rect;         // RootRect()
  };
  virtual void Draw(const DrawArgs&) {}

  virtual void OnTouchDown(const TouchEvent&) {}
  virtual void OnTouchDrag(const TouchEvent&) {}
  // `over`: the touch ended inside this widget (not cancelled).
  virtual void OnTouchUp(const TouchEvent&, bool /*over*/) {}

 protected:
  // The colour to draw with: own colour, inherited tint, inherited alpha.
  static SDL_Color Final(const Color& own, const DrawArgs& args);

  bool colliderEnabled_ = false;
};

}  // namespace engine
