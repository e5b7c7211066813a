#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Places its children on a grid of cells, in sibling order: left to right in rows of
// `maxPerLine` (horizontal) or top to bottom in columns of `maxPerLine` (vertical); 0 means one
// line. Inactive children are skipped, so hiding one and calling Reposition closes the gap.
// Positions are cell centres relative to the grid object, the first at its origin (TopLeft) or
// the whole block centred on it (Center).
class Grid : public Behaviour {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Pivot { TopLeft, Center };

  float cellWidth = 200.0f, cellHeight = 200.0f;  // reference units
  int maxPerLine = 0;
  Arrangement arrangement = Arrangement::Horizontal;
  Pivot pivot = Pivot::TopLeft;
  bool hideInactive = true;
  bool repositionNow = false;  // lays out at the next LateUpdate

  void Reposition();
  void Start() override { Reposition(); }
  void LateUpdate() override;
};

}  // namespace engine
