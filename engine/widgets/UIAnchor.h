#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Keeps its object at a fixed distance from an edge or a corner of the screen, in reference
// units, so controls hug the screen's corners at every aspect ratio instead of the corners of
// the 1280×720 box the UI is scaled into. The object's parent must sit at its root's centre.
class UIAnchor : public Behaviour {
 public:
  Vector2 anchor;  // per axis: -1 the left or bottom edge, 0 the centre, 1 the right or top edge
  Vector2 offset;  // reference units from that point

  // Half the screen's width and height in reference units: 640×360 at 16:9, more across wider
  // screens, more up and down on squarer ones.
  static Vector2 VisibleHalfExtents();
  // Where the object sits at the current screen size.
  Vector2 Position() const;
  void Apply();
  // Reference units the widgets under the anchors on one edge (-1 the bottom, 1 the top) reach
  // into the screen from that edge; the same at every screen size.
  static float Reach(const std::vector<UIAnchor*>& anchors, float edge);

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace engine
