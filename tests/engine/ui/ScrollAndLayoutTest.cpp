// Layout groups (grid, row, column, size fitter, immediate rebuild) and scroll views (clamping,
// elastic return, inertia, normalised positions).
#include "UiTestScene.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

class LayoutGroupTest : public uitest::UiTest {
 protected:
  // Top-left corner of a child in its parent's space (y down from the parent's top-left).
  Vec2 topLeft(GameObject& child) {
    // Takes the child's top-left corner to canvas space and back into the parent's space, so the
    // result doesn't depend on the child's anchors or pivot. Rects have y up, so the top is y +
    // height. The child must have a parent.
    NodeGeometry p = nodeGeometry(*child.parent());
    NodeGeometry c = nodeGeometry(child);
    Vec2 corner = p.toCanvas.inverse().apply(c.toCanvas.apply({c.rect.x, c.rect.y + c.rect.height}));
    return {corner.x - p.rect.x, p.rect.y + p.rect.height - corner.y};
  }
};

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft) {
  GameObject* g = box(*root, "Grid", {0, 0}, {400, 300}, false);
  auto* grid = g->addComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  // The order is left, right, top, bottom. Cells then step by 100 + 10 across and 50 + 20 down, so
  // cell 5, in column 2 of row 1, lands at (5 + 220, 7 + 70) = (225, 77).
  grid->padding = {5, 5, 7, 7};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(g->createChild("C" + std::to_string(i)));
  cells[6]->setActive(false);  // inactive children take no cell
  grid->rebuildNow();
  struct Case {
    int index;
    Vec2 at;
  };
  for (const Case& c : {Case{0, {5, 7}}, Case{1, {115, 7}}, Case{2, {225, 7}}, Case{3, {5, 77}}, Case{5, {225, 77}}}) {
    Vec2 p = topLeft(*cells[static_cast<size_t>(c.index)]);
    EXPECT_NEAR(p.x, c.at.x, 1e-3) << c.index;
    EXPECT_NEAR(p.y, c.at.y, 1e-3) << c.index;
    EXPECT_EQ(cells[static_cast<size_t>(c.index)]->transform().sizeDelta, Vec2(100, 50));
  }
  // Six active cells make two rows: 3 x 100 + 2 x 10 = 320 wide and 2 x 50 + 20 = 120 high, plus
  // padding. If the inactive seventh counted, a third row would make it 190 high.
  EXPECT_EQ(grid->preferredSize({400, 300}), Vec2(5 + 5 + 320, 7 + 7 + 120));

  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  grid->rebuildNow();
  // Block 320 × 120 centred in the padded room 390 × 286.
  Vec2 first = topLeft(*cells[0]);
  // Centring leaves (390 - 320) / 2 = 35 at the side and (286 - 120) / 2 = 83 above. Filling from
  // the upper right puts the first cell in the last column, another 220 along.
  EXPECT_NEAR(first.x, 5 + 35 + 220, 1e-3);
  EXPECT_NEAR(first.y, 7 + 83, 1e-3);
}

TEST_F(LayoutGroupTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  GameObject* g = box(*root, "Grid", {0, 0}, {350, 300}, false);
  auto* grid = g->addComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 0};
  int cols = 0, rows = 0;
  // The count and the room are passed in, so no children are needed. Three columns take 3 x 100 +
  // 2 x 20 = 340, because the last one needs no gap after it; 350 holds them and 339 falls one
  // short. Seven cells in three columns need three rows.
  grid->gridShape(7, {350, 300}, cols, rows);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 3);
  grid->gridShape(7, {339, 300}, cols, rows);
  EXPECT_EQ(cols, 2);
}

TEST_F(LayoutGroupTest, RowsAndColumnsWithSpacingAlignmentAndExpansion) {
  GameObject* r = box(*root, "Row", {0, 0}, {500, 100}, false);
  auto* row = r->addComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->padding = {20, 20, 0, 0};
  // The children and their gap take 100 + 10 + 50 = 160, pushed against the right padding, so A
  // starts at 320. Vertically each is centred by its own height: A at (100 - 40) / 2 = 30.
  row->childAlignment = TextAnchor::MiddleRight;
  GameObject* a = r->createChild("A");
  a->transform().sizeDelta = {100, 40};
  GameObject* b = r->createChild("B");
  b->transform().sizeDelta = {50, 60};
  row->rebuildNow();
  EXPECT_NEAR(topLeft(*a).x, 500 - 20 - 160, 1e-3);
  EXPECT_NEAR(topLeft(*a).y, 30, 1e-3);
  EXPECT_NEAR(topLeft(*b).x, 500 - 20 - 50, 1e-3);

  // Until now the row moved its children but kept their widths. With control and expansion on,
  // they fill the whole room, and the right alignment has nothing left to shift.
  row->childControlWidth = true;
  row->childForceExpandWidth = true;
  row->rebuildNow();
  // 460 of room, 150 used, 10 spacing: each gets 150 more.
  EXPECT_NEAR(a->transform().sizeDelta.x, 250, 1e-3);
  EXPECT_NEAR(b->transform().sizeDelta.x, 200, 1e-3);
  EXPECT_NEAR(topLeft(*b).x, 20 + 250 + 10, 1e-3);

  GameObject* c = box(*root, "Column", {0, 0}, {300, 600}, false);
  auto* col = c->addComponent<VerticalLayoutGroup>();
  col->spacing = 5;
  col->childControlWidth = true;
  col->childForceExpandWidth = true;
  GameObject* x = c->createChild("X");
  x->transform().sizeDelta = {10, 100};
  // The preferred height outranks the size set on the transform, so X ends up 80 high instead of
  // 100.
  x->addComponent<LayoutElement>()->preferredHeight = 80;
  GameObject* y = c->createChild("Y");
  y->transform().sizeDelta = {10, 100};
  // Y must take neither height nor a gap: Z starts at 80 + 5 = 85, where counting Y would push it
  // to 190. Y's own size stays untouched too.
  y->addComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* z = c->createChild("Z");
  z->transform().sizeDelta = {10, 100};
  col->rebuildNow();
  EXPECT_EQ(x->transform().sizeDelta, Vec2(300, 80));
  EXPECT_NEAR(topLeft(*z).y, 85, 1e-3);
  EXPECT_EQ(y->transform().sizeDelta, Vec2(10, 100)) << "ignored by the layout";
}

TEST_F(LayoutGroupTest, SizeFitterGrowsContentWithItsChildrenEachFrame) {
  GameObject* content = root->createChild("Content");
  content->transform().anchorMin = {0, 1};
  content->transform().anchorMax = {1, 1};
  // With anchors and pivot at the top, a change of height moves the bottom edge alone, so the
  // content grows downwards. The zero sizeDelta leaves the height to the fitter.
  content->transform().pivot = {0.5f, 1};
  content->transform().sizeDelta = {0, 0};
  auto* grid = content->addComponent<GridLayoutGroup>();
  grid->cellSize = {200, 200};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  content->addComponent<ContentSizeFitter>();
  for (int i = 0; i < 10; ++i) content->createChild("I" + std::to_string(i));
  frame();
  EXPECT_NEAR(nodeGeometry(*content).rect.height, 600, 1e-3);
  // Ten cells in four columns already need three rows, 600 units. The first two additions fill the
  // third row, and the thirteenth cell opens a fourth, giving 800.
  content->createChild("I10");
  content->createChild("I11");
  content->createChild("I12");
  frame();
  EXPECT_NEAR(nodeGeometry(*content).rect.height, 800, 1e-3);
}

class ScrollRectTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Viewport 400 × 400 units (200 × 200 px centred at (270, 480)); content 400 × 1200.
    view = box(*root, "View", {0, 0}, {400, 400});
    view->addComponent<RectMask>();
    scroll = view->addComponent<ScrollRect>();
    content = view->createChild("Content");
    // Content hangs from the view's top edge, so an anchored y of 0 shows its top, and larger
    // values move it up to show what is below. The end of the range is 1200 - 400 = 800.
    content->transform().anchorMin = {0, 1};
    content->transform().anchorMax = {1, 1};
    content->transform().pivot = {0.5f, 1};
    content->transform().sizeDelta = {0, 1200};
    box(*content, "Fill", {0, 0}, {400, 1200});
    scroll->content = content;
  }
  float y() const { return content->transform().anchoredPosition.y; }
  // Positive distances move the pointer up, as pointer y runs downwards here. Each pixel is two
  // units. The path is split into ten moves, so the scroll view sees a continuing drag and not one
  // jump, and the release comes at the last point reached.
  void drag(float devicePixels) {
    press({270, 480});
    for (int i = 1; i <= 10; ++i) moveTo({270, 480 - devicePixels * i / 10});
    release({270, 480 - devicePixels});
  }
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  drag(-100);  // pull down past the top edge
  EXPECT_NEAR(y(), 0, 1e-3);
  drag(150);  // 300 units up
  for (int i = 0; i < 5; ++i) frame();
  // A lower bound, because inertia may carry the content beyond the 300 units in the frames after
  // the release.
  EXPECT_GT(y(), 299);
  // Another 800 units from at least 299 would pass the limit of 800. The limit is checked in every
  // frame of the glide, and the assert stops at the first frame that breaks it.
  drag(400);
  for (int i = 0; i < 200; ++i) {
    frame();
    ASSERT_LE(y(), 800 + 1e-3) << "frame " << i;
  }
  EXPECT_NEAR(y(), 800, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollRectTest, ElasticContentStretchesAndSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  press({270, 480});
  // The moves are made by hand because the stretch has to be read while the pointer is still down;
  // drag() would release it and let the content start its way back.
  for (int i = 1; i <= 10; ++i) moveTo({270, 480 + 10.0f * i});
  EXPECT_LT(y(), 0) << "pulled past the top";
  EXPECT_GT(y(), -200) << "with resistance: less than the 200 units the pointer moved";
  release({270, 580});
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_NEAR(y(), 0, 1e-3);
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingAndSlowsDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Raises the limit to 19600, far beyond this short fling, so the loss of speed must come from
  // the inertia itself and not from reaching the end.
  content->transform().sizeDelta = {0, 20000};
  drag(60);
  float atRelease = y();
  frame();
  float v1 = scroll->velocity().y;
  EXPECT_GT(v1, 0);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_GT(y(), atRelease);
  EXPECT_LT(scroll->velocity().y, v1);
  // With inertia off and the movement stopped, the position must be exactly equal a frame later,
  // so even a slow drift fails.
  scroll->inertia = false;
  scroll->stopMovement();
  float held = y();
  frame();
  EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, NormalisedPositionGoesFromBottomToTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
  // The scale runs against y: y = (1 - position) x 800, so 0 gives 800 and 0.25 gives 600. The
  // setter must take effect at once, as no frame runs before the checks.
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 800, 1e-3);
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(y(), 600, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(LayoutGroupTest, ChildrenMovedByCodeStayUntilTheLayoutHasAReasonToRun) {
  GameObject* r = box(*root, "Row", {0, 0}, {500, 100}, false);
  auto* row = r->addComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  GameObject* a = r->createChild("A");
  a->transform().sizeDelta = {100, 40};
  frame();
  Vec2 placed = a->transform().anchoredPosition;
  // Moving a child is not a reason to lay out again, so the offset has to survive the next frame.
  // Otherwise a layout would undo animations of its children.
  a->transform().anchoredPosition += Vec2{0, 30};  // a tween lifts it
  frame();
  EXPECT_EQ(a->transform().anchoredPosition, placed + Vec2(0, 30));
  // B comes after A in the row and A keeps its place when the row grows, so A's return to exactly
  // its first position shows that the layout ran again.
  GameObject* b = r->createChild("B");  // a new child: the row is laid out again
  b->transform().sizeDelta = {100, 40};
  frame();
  EXPECT_EQ(a->transform().anchoredPosition, placed);
  a->transform().anchoredPosition += Vec2{0, 30};
  // Nothing but A's position has changed since the last layout, the same state that a frame left
  // alone above.
  row->rebuildNow();
  EXPECT_EQ(a->transform().anchoredPosition, placed) << "an explicit rebuild always arranges";
}
