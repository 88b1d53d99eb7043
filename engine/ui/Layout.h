// Layout groups that place their active children: in a row, in a column or in a grid of
// cells, with padding, spacing and alignment of the block; a size fitter that sizes an object
// to what its layout group needs; and per-child overrides. Layouts run every frame before
// drawing, top-down, and at once through rebuildNow().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

using render::TextAnchor;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child settings read by layout groups.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;  // negative: use the child's own size
  float preferredHeight = -1;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside a rectangle of the given size (the group's own).
  virtual void arrange(Vec2 ownSize) = 0;
  // Size the group needs for its children, given its current size (grids wrap to the width).
  virtual Vec2 preferredSize(Vec2 ownSize) const = 0;
  // Lays out this object's subtree now, so positions can be read in the same frame.
  void rebuildNow();
  // Arranges the children when something they depend on changed since the last time (own
  // size, settings, the set of children, their sizes): like an editor's layout, a child that
  // a tween moves stays where it was moved until the layout has a reason to run again.
  void arrangeIfChanged(Vec2 ownSize, bool force);

 protected:
  // Settings of the concrete group, for change detection.
  virtual void appendSettings(std::vector<float>& out) const = 0;
  std::vector<GameObject*> layoutChildren() const;
  // Child size the group should use when it does not set one.
  static Vec2 childPreferred(GameObject& child);
  // Puts a child's rectangle at (x, y) from the group's top-left corner (y down) with a size.
  static void place(GameObject& child, float x, float y, Vec2 size);

 private:
  std::vector<float> inputs(Vec2 ownSize) const;
  std::vector<float> lastInputs_;
  bool arranged_ = false;
};

// One row (horizontal) or one column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // When set, the group sets the children's sizes along that axis.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // With control: children share the free room (main axis) or fill it (cross axis).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void arrange(Vec2 ownSize) override;
  Vec2 preferredSize(Vec2 ownSize) const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void appendSettings(std::vector<float>& out) const override;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  // Horizontal fills a row before the next one.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void arrange(Vec2 ownSize) override;
  Vec2 preferredSize(Vec2 ownSize) const override;
  // Columns and rows used for a count of children inside a width / height.
  void gridShape(int childCount, Vec2 ownSize, int& columns, int& rows) const;

 protected:
  void appendSettings(std::vector<float>& out) const override;
};

// Sizes its object to the preferred size of the layout group on the same object.
class ContentSizeFitter : public Component {
 public:
  bool fitHorizontal = false;
  bool fitVertical = true;

  // Sets the object's size inside a parent of the given size.
  void fit(Vec2 parentSize);
};

}  // namespace engine::ui
