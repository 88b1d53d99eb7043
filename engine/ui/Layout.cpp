// Layout groups and the size fitter.
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::ui {

std::vector<GameObject*> LayoutGroup::layoutChildren() const {
  std::vector<GameObject*> out;
  const GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* c = self.child(i);
    // Tests the child's own active flag, so an inactive ancestor doesn't change which children are
    // counted.
    if (!c->activeSelf() || c->isDestroyed()) continue;
    if (auto* le = c->getComponent<LayoutElement>(); le != nullptr && le->enabled() && le->ignoreLayout) continue;
    out.push_back(c);
  }
  return out;
}

Vec2 LayoutGroup::childPreferred(GameObject& child) {
  Vec2 s = child.transform().sizeDelta;
  // Each axis is overridden separately: a 100 by 40 child with preferredWidth 200 and a negative
  // height gives 200 by 40. A disabled element has no effect.
  if (auto* le = child.getComponent<LayoutElement>(); le != nullptr && le->enabled()) {
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

void LayoutGroup::place(GameObject& child, float x, float y, Vec2 size) {
  RectTransform& t = child.transform();
  // Both anchors sit on the parent's top-left corner, so the anchors add no size of their own and
  // sizeDelta is the child's full size.
  t.anchorMin = {0, 1};
  t.anchorMax = {0, 1};
  t.sizeDelta = size;
  // The position refers to the pivot, and y is negated because rectangles have y up. At (10, 20)
  // with size 100 by 40 and a centred pivot, this gives (60, -40).
  t.anchoredPosition = {x + t.pivot.x * size.x, -(y + (1.0f - t.pivot.y) * size.y)};
}

void LayoutGroup::rebuildNow() { uiSystem().layoutSubtree(gameObject(), true); }

// Flattens what the arrangement depends on into numbers that can be compared with the last run.
// Child positions are left out on purpose: including them would make a tweened child trigger a new
// layout.
std::vector<float> LayoutGroup::inputs(Vec2 own) const {
  std::vector<float> in;
  in.reserve(16 + 5 * static_cast<size_t>(gameObject().childCount()));
  in.insert(in.end(), {own.x, own.y, padding.left, padding.right, padding.top, padding.bottom,
                       static_cast<float>(childAlignment)});
  appendSettings(in);
  // The id is cut to 24 bits because a float holds integers of that size exactly. Children are
  // listed in order, so reordering them also counts as a change.
  for (GameObject* c : layoutChildren()) {
    // Which child it is, and the size and pivot it has.
    auto id = static_cast<float>(c->instanceId() & 0xFFFFFF);
    Vec2 p = childPreferred(*c);
    in.insert(in.end(), {id, p.x, p.y, c->transform().pivot.x, c->transform().pivot.y});
  }
  return in;
}

void LayoutGroup::arrangeIfChanged(Vec2 own, bool force) {
  // Without arranged_, the first run would depend on the comparison with a snapshot that was never
  // taken.
  if (!force && arranged_ && inputs(own) == lastInputs_) return;
  arrange(own);
  // Read again: sizes the group set itself are part of what it expects to find next time.
  lastInputs_ = inputs(own);
  arranged_ = true;
}

void LinearLayoutGroup::appendSettings(std::vector<float>& out) const {
  // A setting that arrange() reads must be listed here too, or changing it won't move the children
  // until something else changes.
  out.insert(out.end(), {spacing, childControlWidth ? 1.0f : 0.0f, childControlHeight ? 1.0f : 0.0f,
                         childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f,
                         vertical_ ? 1.0f : 0.0f});
}

void GridLayoutGroup::appendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner),
                         static_cast<float>(startAxis), static_cast<float>(constraint),
                         static_cast<float>(constraintCount)});
}

namespace {
// Offset of a block of a size inside a room along one axis: 0 start, 1 centre, 2 end.
float alignOffset(int where, float room, float block) {
  // A block larger than its room gives a negative offset: with room 100 and block 140, centring
  // gives -20 and end alignment -40, so the overflow falls on both sides or at the start.
  return where == 0 ? 0.0f : where == 1 ? (room - block) * 0.5f : room - block;
}
}  // namespace

void LinearLayoutGroup::arrange(Vec2 own) {
  std::vector<GameObject*> kids = layoutChildren();
  if (kids.empty()) return;
  // The alignment value is read as row times three plus column, so 5 means column 2 (right) and
  // row 1 (middle).
  int colAlign = static_cast<int>(childAlignment) % 3, rowAlign = static_cast<int>(childAlignment) / 3;
  float mainRoom = vertical_ ? own.y - padding.top - padding.bottom : own.x - padding.left - padding.right;
  float crossRoom = vertical_ ? own.x - padding.left - padding.right : own.y - padding.top - padding.bottom;
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  std::vector<Vec2> sizes;
  float total = 0;
  for (GameObject* k : kids) {
    Vec2 p = childPreferred(*k);
    sizes.push_back(p);
    total += vertical_ ? p.y : p.x;
  }
  float spacingTotal = spacing * static_cast<float>(kids.size() - 1);
  float extra = 0;
  // Free room is shared equally, and only if the group controls the main axis. Room 300 with three
  // children of 60 and spacing 10 leaves 100, or 33.3 each. The lower bound of zero means crowded
  // children overflow instead of shrinking.
  if (controlMain && expandMain) {
    extra = std::max(0.0f, mainRoom - total - spacingTotal) / static_cast<float>(kids.size());
  }
  float used = total + spacingTotal + extra * static_cast<float>(kids.size());
  float pos = alignOffset(vertical_ ? rowAlign : colAlign, mainRoom, used);
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    // References into the local copy s let the rest work in main and cross terms for both
    // directions; changes to them end up in the size given to place().
    float& mainSize = vertical_ ? s.y : s.x;
    float& crossSize = vertical_ ? s.x : s.y;
    if (controlMain) mainSize += extra;
    if (controlCross && expandCross) crossSize = crossRoom;
    float cross = alignOffset(vertical_ ? colAlign : rowAlign, crossRoom, crossSize);
    if (vertical_) {
      place(*kids[i], padding.left + cross, padding.top + pos, s);
    } else {
      place(*kids[i], padding.left + pos, padding.top + cross, s);
    }
    pos += mainSize + spacing;
  }
}

// Adds sizes along the main axis and takes the largest across it. A column of 100 by 30 and 80 by
// 50 with spacing 10 and no padding needs 100 by 90.
Vec2 LinearLayoutGroup::preferredSize(Vec2) const {
  std::vector<GameObject*> kids = layoutChildren();
  float main = 0, cross = 0;
  for (GameObject* k : kids) {
    Vec2 p = childPreferred(*k);
    main += vertical_ ? p.y : p.x;
    cross = std::max(cross, vertical_ ? p.x : p.y);
  }
  if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
  float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
  float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
  return vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void GridLayoutGroup::gridShape(int n, Vec2 own, int& columns, int& rows) const {
  if (n <= 0) {
    columns = rows = 0;
    return;
  }
  // At least one, since the count is used as a divisor below.
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    // Integer division rounded up: 7 children in 3 columns need 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    float room = own.x - padding.left - padding.right;
    // The last column needs no spacing after it, so one spacing is added to the room before
    // dividing: room 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps
    // rounding from losing a column that just fits.
    columns = std::max(1, static_cast<int>(std::floor((room + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    // Unused columns would widen the block and shift a centred or right-aligned grid.
    columns = std::min(columns, n);
    rows = (n + columns - 1) / columns;
  }
}

void GridLayoutGroup::arrange(Vec2 own) {
  std::vector<GameObject*> kids = layoutChildren();
  int n = static_cast<int>(kids.size());
  int cols = 0, rows = 0;
  gridShape(n, own, cols, rows);
  if (n == 0) return;
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  int colAlign = static_cast<int>(childAlignment) % 3, rowAlign = static_cast<int>(childAlignment) / 3;
  // The grid is aligned as one block, so a partly filled last row isn't centred on its own.
  float x0 = padding.left + alignOffset(colAlign, own.x - padding.left - padding.right, blockW);
  float y0 = padding.top + alignOffset(rowAlign, own.y - padding.top - padding.bottom, blockH);
  bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 columns and 2 rows, child 4 goes to column 1, row 1 when filling by rows, and to
    // column 2, row 0 when filling by columns.
    int c = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int r = startAxis == Axis::Horizontal ? i / cols : i % rows;
    // Mirroring the finished cell index changes the starting corner without touching the fill
    // order.
    if (flipX) c = cols - 1 - c;
    if (flipY) r = rows - 1 - r;
    place(*kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
  }
}

Vec2 GridLayoutGroup::preferredSize(Vec2 own) const {
  int n = static_cast<int>(layoutChildren().size());
  int cols = 0, rows = 0;
  // A flexible grid takes its column count from the current width, so the height returned here
  // depends on that width.
  gridShape(n, own, cols, rows);
  float w = padding.left + padding.right + (cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0);
  float h = padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0);
  return {w, h};
}

// An enabled layout group decides the size; otherwise a graphic on the same object does. With
// neither, the size stays as it is.
void ContentSizeFitter::fit(Vec2 parentSize) {
  if (!isActiveAndEnabled()) return;
  auto* group = gameObject().getComponent<LayoutGroup>();
  Vec2 pref;
  RectTransform& t = transform();
  if (group != nullptr && group->enabled()) {
    pref = group->preferredSize(t.sizeIn(parentSize));
  } else if (auto* g = gameObject().getComponent<Graphic>()) {
    pref = g->preferredSize();
  } else {
    return;
  }
  // Stretched anchors already give the object a share of the parent, and sizeDelta is added to it,
  // so that share is subtracted. In a parent 400 wide with anchors from 0 to 1, a preferred width
  // of 300 gives -100.
  Vec2 span = parentSize.scaled(t.anchorMax - t.anchorMin);
  if (fitHorizontal) t.sizeDelta.x = pref.x - span.x;
  if (fitVertical) t.sizeDelta.y = pref.y - span.y;
}

}  // namespace engine::ui
