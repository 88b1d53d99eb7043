// The board names the cell under a point by arithmetic on its blocks' grids: for every board
// shape it must agree with the interface's own hit test at every point of a fine lattice over
// the whole board (cells, the frames between blocks, the clues around them).
#include "PlayFixture.h"

#include <cmath>

namespace game::testing {
namespace {

// The cell the interface's hit test finds under a screen point (null when none).
Slot* hitTestedSlot(engine::Vec2 pScreen) {
  for (const engine::ui::RaycastHit& hit : engine::ui::uiSystem().raycastAll(pScreen))
    if (Slot* s = hit.object->getComponentInParent<Slot>()) return s;
  return nullptr;
}

TEST_F(PlayTest, TheCellUnderAPointIsTheOneTheHitTestFinds) {
  struct Shape {
    int lines, columns;
  };
  for (const Shape shape : {Shape{5, 5}, Shape{10, 5}, Shape{10, 10}, Shape{15, 10}}) {
    SCOPED_TRACE(std::to_string(shape.lines) + " x " + std::to_string(shape.columns));
    start(stripedLevel(1, shape.lines, shape.columns));
    const engine::Rect first = engine::ui::screenRect(board->getSlot(0, 0)->gameObject());
    const engine::Rect last = engine::ui::screenRect(board->getSlot(shape.lines - 1, shape.columns - 1)->gameObject());
    // A lattice a third of a cell apart, shifted off the cell borders, a cell and a half past the grid.
    const float step = first.width / 3.0f;
    int cells = 0, misses = 0;
    for (float y = last.y - 1.5f * first.height + 0.37f; y < first.y + 2.5f * first.height; y += step)
      for (float x = first.x - 1.5f * first.width + 0.41f; x < last.x + 2.5f * first.width; x += step) {
        Slot* expected = hitTestedSlot({x, y});
        ASSERT_EQ(board->slotAt({x, y}), expected) << x << ", " << y;
        (expected != nullptr ? cells : misses) += 1;
      }
    // The lattice covered every cell several times and the space around them.
    EXPECT_GE(cells, 4 * shape.lines * shape.columns);
    EXPECT_GT(misses, 0);
  }
}

TEST_F(PlayTest, NoCellIsUnderAPointWhileTheBoardIsHidden) {
  start(stripedLevel(1, 10, 10));
  const engine::Vec2 centre = engine::ui::screenCenter(board->getSlot(4, 4)->gameObject());
  ASSERT_EQ(board->slotAt(centre), board->getSlot(4, 4));
  board->boardUI->gameObject().setActive(false);
  EXPECT_EQ(board->slotAt(centre), nullptr);
}

}  // namespace
}  // namespace game::testing
