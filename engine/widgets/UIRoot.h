#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/TouchReceiver.h"
#include "engine/render/RenderOverlay.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Button;
class ScrollView;

// The top of a UI tree. Its children are laid out in a 1280 x 720 reference frame with the
// origin at the screen centre and y up; the frame is scaled to fit the output (the whole
// reference area stays visible, centred). It draws its widgets over the world and routes
// touches to them: a touch belongs to the widget it went down on until it ends. It hooks into
// the running render and input systems when enabled, so those must exist first.
class UIRoot : public Behaviour, public RenderOverlay, public TouchReceiver {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  int depth = 0;                // roots draw and take touches in depth order
  float dragThreshold = 12.0f;  // reference units a touch travels before it counts as moved
  float wheelStep = 60.0f;      // reference units a list scrolls per wheel notch

  // Output pixels per reference unit, at the current Screen size.
  float Scale() const;
  // The same for a screen of this size: the reference box fits inside it whole.
  static float ScaleFor(int width, int height);
  // Reference point to screen pixels (bottom-left origin) and back.
  Vector2 RootToScreen(Vector2 p) const;
  Vector2 ScreenToRoot(Vector2 screen) const;
  // Reference point to canvas pixels (top-left origin, y down).
  SDL_FPoint RootToCanvas(Vector2 p) const;
  SDL_FRect RectToCanvas(const Widget::Rect& r) const;

  // The widget a touch at this screen point would go to, or null.
  Widget* HitTest(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  // The button under the mouse pointer shows it is hovered.
  void Update() override;
  void DrawOverlay(Canvas& canvas) override;
  int OverlayDepth() const override { return depth; }
  bool OnTouch(const Touch& touch) override;
  // Scrolls the list under the pointer; true when there was one.
  bool OnWheel(Vector2 screen, Vector2 amount);
  int TouchPriority() const override { return depth; }

 private:
  struct Item {
    Widget* widget;
    float alpha;
    Color tint;
    std::optional<Widget::Rect> clip;
  };
  struct Held {
    Ref<Widget> widget;
    Ref<ScrollView> scroll;
    Vector2 start;
    Vector2 last;
    bool moved = false;
  };
  std::vector<Item> Collect() const;
  void CollectFrom(const Transform* node, float alpha, Color tint, std::optional<Widget::Rect> clip,
                   std::vector<Item>& out) const;

  std::map<int, Held> held_;
  Ref<Button> hovered_;
  Event<Vector2, Vector2>::Token wheelToken_;
};

}  // namespace engine
