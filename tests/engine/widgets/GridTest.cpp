/*
 * Checks where a grid of 100 x 50 cells puts its children, both when Reposition is called directly
 * and when the repositionNow flag leaves the layout to the next frame. MakeGrid adds the cells and
 * keeps their transforms in creation order, and Positions reads them back in that order, inactive
 * ones included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/SceneFixture.h"
#include "engine/widgets/Grid.h"

namespace {

using engine::Vector3;

class GridTest : public testing_support::SceneFixture {
 protected:
  engine::Grid* MakeGrid(int children) {
    engine::GameObject* go = scene->CreateObject("grid");
    auto* g = go->AddComponent<engine::Grid>();
    g->cellWidth = 100;
    g->cellHeight = 50;
    for (int i = 0; i < children; ++i) cells.push_back(&scene->CreateObject("cell", &go->transform)->transform);
    return g;
  }
  std::vector<Vector3> Positions() const {
    std::vector<Vector3> out;
    for (auto* c : cells) out.push_back(c->LocalPosition());
    return out;
  }
  std::vector<engine::Transform*> cells;
};

TEST_F(GridTest, LaysOutActiveChildrenInCells) {
  using A = engine::Grid::Arrangement;
  using P = engine::Grid::Pivot;
  struct Case {
    A arrangement;
    P pivot;
    int perLine;
    std::vector<Vector3> expected;
  };
  // A perLine of 0 sets no limit. The Center pivot shifts the block as a whole: three columns and
  // two rows span 200 x 50 between cell centres, so the first cell lands at (-100, 25), and the
  // short last row keeps the same columns.
  const Case cases[] = {
      {A::Horizontal, P::TopLeft, 0, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}}},
      {A::Horizontal, P::TopLeft, 2, {{0, 0, 0}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}, {0, -100, 0}}},
      {A::Vertical, P::TopLeft, 2, {{0, 0, 0}, {0, -50, 0}, {100, 0, 0}, {100, -50, 0}, {200, 0, 0}}},
      {A::Horizontal, P::Center, 0, {{-200, 0, 0}, {-100, 0, 0}, {0, 0, 0}, {100, 0, 0}, {200, 0, 0}}},
      {A::Horizontal, P::Center, 3, {{-100, 25, 0}, {0, 25, 0}, {100, 25, 0}, {-100, -25, 0}, {0, -25, 0}}},
  };
  for (const Case& c : cases) {
    // MakeGrid appends, so cells left from the case before would show up in Positions.
    cells.clear();
    engine::Grid* g = MakeGrid(5);
    g->arrangement = c.arrangement;
    g->pivot = c.pivot;
    g->maxPerLine = c.perLine;
    g->Reposition();
    EXPECT_EQ(Positions(), c.expected) << "perLine " << c.perLine;
  }
}

// Hiding a cell and laying out again closes the gap; the hidden one keeps its place.
TEST_F(GridTest, InactiveChildrenAreSkipped) {
  engine::Grid* g = MakeGrid(3);
  g->pivot = engine::Grid::Pivot::Center;
  cells[1]->gameObject->SetActive(false);
  cells[1]->SetLocalPosition(Vector3(7, 7, 0));
  g->Reposition();
  EXPECT_EQ(Positions(), (std::vector<Vector3>{{-50, 0, 0}, {7, 7, 0}, {50, 0, 0}}));
  cells[1]->gameObject->SetActive(true);
  g->repositionNow = true;
  Frames(1);
  EXPECT_EQ(Positions(), (std::vector<Vector3>{{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}}));
}

}  // namespace
