#pragma once
// Layout groups place the active children of their node (those with a RectTransform)
// inside its rect.  They rebuild every frame and on ForceRebuild(), which code calls
// right after adding or removing children when it needs positions at once.  Children
// are anchored at the group's top-left corner; their pivots are kept, so a scale or
// rotation animation of a child still turns around its own pivot.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where the block of children sits when it is smaller than the group.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    virtual void ForceRebuild() = 0;
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;

protected:
    void Update() override { ForceRebuild(); }
    // Puts `child` with its top-left corner at `topLeft` (group rect space) and `size`.
    static void PlaceChild(RectTransform* child, Vec2 topLeft, Vec2 size);
    // The offset that aligns a block of `content` size inside the group's padded rect.
    Vec2 AlignedOrigin(Vec2 content) const;
    template <class Visit>
    void ForEachLayoutChild(Visit visit) const;
};

// Stacks children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;  // true: children take the group's inner width
    bool childControlHeight = false;
    float childHeight = 0;  // with childControlHeight, the height each gets

    void ForceRebuild() override;
    Vec2 PreferredSize() const override;
};

// Lines children up left to right, each at its own width and centred, raised or
// lowered across the row by the alignment's row.  A child's LayoutElement
// (layout_element.h) can make it take the leftover width, keep its slot while hidden, or
// stand at a gap of its own from the one before.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    void ForceRebuild() override;
    Vec2 PreferredSize() const override;

private:
    template <class Visit>
    void ForEachSlot(Visit visit) const;
};

// Fills cells row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ForceRebuild() override;
    Vec2 PreferredSize() const override;
    // Columns the grid uses for `count` children.
    int ColumnCount(int count) const;
};

}  // namespace lantern
