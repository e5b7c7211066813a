/*
 * Lays out child transforms on a grid, either at once through Reposition or at the next LateUpdate
 * when repositionNow is set. Reposition first gathers the children that count, then gives each a
 * column and row, and last shifts the whole block for the pivot and writes the positions.
 */
#include "engine/widgets/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void Grid::LateUpdate() {
  if (!repositionNow) return;
  repositionNow = false;
  Reposition();
}

void Grid::Reposition() {
  std::vector<Transform*> cells;
  for (Transform* child : transform->Children()) {
    if (child->gameObject->IsDestroyed()) continue;
    if (hideInactive && !child->gameObject->ActiveSelf()) continue;
    cells.push_back(child);
  }
  int perLine = maxPerLine > 0 ? maxPerLine : std::max<int>(1, static_cast<int>(cells.size()));
  int lastCol = 0, lastRow = 0;
  std::vector<std::pair<int, int>> slots;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    // With perLine 3, the cell at index 4 has along 1 and across 1.
    int along = i % perLine, across = i / perLine;
    int col = arrangement == Arrangement::Horizontal ? along : across;
    int row = arrangement == Arrangement::Horizontal ? across : along;
    slots.emplace_back(col, row);
    lastCol = std::max(lastCol, col);
    lastRow = std::max(lastRow, row);
  }
  float offsetX = 0.0f, offsetY = 0.0f;
  if (pivot == Pivot::Center) {
    // Three columns of 200 have lastCol 2, so offsetX is -200 and the centres fall at -200, 0 and
    // 200. Rows go down from a positive offsetY because y points up.
    offsetX = -lastCol * cellWidth * 0.5f;
    offsetY = lastRow * cellHeight * 0.5f;
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    Vector3 p = cells[i]->LocalPosition();
    cells[i]->SetLocalPosition(
        Vector3(offsetX + slots[i].first * cellWidth, offsetY - slots[i].second * cellHeight, p.z));
  }
}

}  // namespace engine
