/*
 * Places a node's children in a column, a row or a grid by overwriting their anchors, size and
 * position. A rebuild first measures the content, then turns the alignment into a starting offset,
 * then walks the children again to place them; both walks must visit the same children in the same
 * order, which is why they share one visitor. Child sizes are read as they stand, so a child whose
 * size comes from its own layout has to be sized before its parent group is rebuilt.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

template <class Visit>
void LayoutGroup::ForEachLayoutChild(Visit visit) const {
    Node* node = GetNode();
    if (!node) return;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        // Tests the child's own flag, not the hierarchy's, so a group under a hidden panel can
        // still be laid out before it is shown.
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) visit(rect);
    }
}

void LayoutGroup::PlaceChild(RectTransform* child, Vec2 topLeft, Vec2 size) {
    // With both anchors on one point, sizeDelta is the full size and anchoredPosition locates the
    // pivot. A 100 by 40 child with pivot (0.5, 0.5) and top-left (10, 20) gets position (60, 40).
    child->anchorMin = child->anchorMax = {0, 0};
    child->sizeDelta = size;
    child->anchoredPosition = {topLeft.x + child->pivot.x * size.x,
                               topLeft.y + child->pivot.y * size.y};
}

Vec2 LayoutGroup::AlignedOrigin(Vec2 content) const {
    auto* rect = GetComponent<RectTransform>();
    Vec2 size = rect ? rect->Size() : Vec2{};
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    // The alignment value counts row by row through a three by three table: 5 gives column 2, row
    // 1. Columns 0, 1 and 2 then take none, half or all of the free space, so 200 inside with 80
    // of content starts 60 in for column 1. Content larger than the inside gives a negative offset
    // and overhangs.
    int column = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;
    // The group's own frame has its origin at the pivot; children anchor at top-left,
    // so offsets here are from the top-left corner.
    return {padding.left + (innerW - content.x) * 0.5f * column,
            padding.top + (innerH - content.y) * 0.5f * row};
}

// ---- Vertical

void VerticalLayoutGroup::ForceRebuild() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float innerW = rect->Size().x - padding.left - padding.right;
    Vec2 content = PreferredSize();
    // PreferredSize includes the padding and AlignedOrigin adds it again, so it is taken off in
    // between.
    content = {content.x - padding.left - padding.right, content.y - padding.top - padding.bottom};
    Vec2 origin = AlignedOrigin(content);
    int column = static_cast<int>(childAlignment) % 3;
    float y = origin.y;
    ForEachLayoutChild([&](RectTransform* child) {
        Vec2 size = child->Size();
        if (childControlWidth) size.x = innerW;
        if (childControlHeight) size.y = childHeight;
        // Only y comes from the shared origin. Each child is aligned across by its own width, so
        // narrow and wide children can both be centred.
        float x = padding.left + (innerW - size.x) * 0.5f * column;
        PlaceChild(child, {x, y}, size);
        y += size.y + spacing;
    });
}

Vec2 VerticalLayoutGroup::PreferredSize() const {
    float width = 0, height = 0;
    int count = 0;
    auto* rect = GetComponent<RectTransform>();
    float innerW = rect ? rect->Size().x - padding.left - padding.right : 0;
    ForEachLayoutChild([&](RectTransform* child) {
        Vec2 size = child->Size();
        // When the group controls the width, this reports the room it has now, not what the
        // children would need.
        width = std::max(width, childControlWidth ? innerW : size.x);
        height += childControlHeight ? childHeight : size.y;
        ++count;
    });
    // Spacing lies only between children: three of height 40 with spacing 10 make 140 before
    // padding.
    if (count > 1) height += spacing * static_cast<float>(count - 1);
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

// ---- Horizontal

// Every child that takes a place in the row: the active ones and the hidden ones that
// keep their slot, each with its element (or none) and the gap before it.
template <class Visit>
void HorizontalLayoutGroup::ForEachSlot(Visit visit) const {
    Node* node = GetNode();
    if (!node) return;
    bool first = true;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        if (child->IsDestroyPending()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        if (!child->ActiveSelf() && !(element && element->keepSlotWhenHidden)) continue;
        // The first slot has no gap, even if its element asks for one. A gapBefore of 0 is a real
        // value that closes the gap; only a negative one falls back to the spacing.
        const float gap = first                                ? 0
                          : element && element->gapBefore >= 0 ? element->gapBefore
                                                               : spacing;
        // Cleared only once a child takes a slot, so skipped children at the front leave no gap
        // behind.
        first = false;
        visit(rect, element, gap);
    }
}

void HorizontalLayoutGroup::ForceRebuild() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 size = rect->Size();
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    float fixed = 0;
    int flexible = 0;
    ForEachSlot([&](RectTransform* child, const LayoutElement* element, float gap) {
        fixed += gap;
        if (element && element->flexibleWidth) {
            ++flexible;
        } else {
            fixed += child->Size().x;
        }
    });
    // With 500 inside, 300 taken by fixed widths and gaps, and two flexible children, each gets
    // 100. When nothing is left the share is 0 rather than negative.
    const float share = flexible > 0 ? std::max(0.0f, innerW - fixed) / flexible : 0;
    // Flexible children fill the row, leaving no free space for the column alignment to shift. If
    // the fixed part alone is too wide, the overflow is still aligned.
    const float content = flexible > 0 ? std::max(innerW, fixed) : fixed;
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    float x = padding.left + (innerW - content) * 0.5f * column;
    ForEachSlot([&](RectTransform* child, const LayoutElement* element, float gap) {
        x += gap;
        Vec2 childSize = child->Size();
        if (element && element->flexibleWidth) childSize.x = share;
        const float y = padding.top + (innerH - childSize.y) * 0.5f * row;
        PlaceChild(child, {x, y}, childSize);
        x += childSize.x;
    });
}

Vec2 HorizontalLayoutGroup::PreferredSize() const {
    float width = 0, height = 0;
    ForEachSlot([&](RectTransform* child, const LayoutElement* element, float gap) {
        const Vec2 size = child->Size();
        // A flexible child counts as 0 wide: its current size is merely the share the last rebuild
        // wrote, and counting it would feed that back into the measure.
        width += gap + (element && element->flexibleWidth ? 0 : size.x);
        height = std::max(height, size.y);
    });
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

// ---- Grid

int GridLayoutGroup::ColumnCount(int count) const {
    // At least 1, as the count is used as a divisor here and in the callers.
    int n = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) return n;
    // Rounds up: 7 children in 3 rows need 3 columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (count + n - 1) / n);
    // Flexible: as many as fit the inner width.
    auto* rect = GetComponent<RectTransform>();
    float innerW = rect ? rect->Size().x - padding.left - padding.right : 0;
    float step = cellSize.x + spacing.x;
    // A row of n cells has only n - 1 gaps, so one spacing is added before dividing: 320 inside
    // with cells of 100 and spacing 10 gives 330 / 110 = 3.
    int fit = step > 0 ? static_cast<int>((innerW + spacing.x) / step) : 1;
    return std::max(1, fit);
}

void GridLayoutGroup::ForceRebuild() {
    int count = 0;
    ForEachLayoutChild([&](RectTransform*) { ++count; });
    int columns = ColumnCount(count);
    Vec2 content = PreferredSize();
    Vec2 origin = AlignedOrigin(
        {content.x - padding.left - padding.right, content.y - padding.top - padding.bottom});
    int index = 0;
    ForEachLayoutChild([&](RectTransform* child) {
        // Fills row by row: with 3 columns, index 5 lands in column 2 of row 1.
        int col = index % columns, row = index / columns;
        Vec2 topLeft{origin.x + col * (cellSize.x + spacing.x),
                     origin.y + row * (cellSize.y + spacing.y)};
        PlaceChild(child, topLeft, cellSize);
        ++index;
    });
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int count = 0;
    ForEachLayoutChild([&](RectTransform*) { ++count; });
    // Capped at the number of children so that a part-filled single row is aligned by its real
    // width: 2 children in a 4-column grid measure 2 columns. An empty grid still measures one
    // cell wide, but no rows high.
    int columns = std::min(ColumnCount(count), std::max(count, 1));
    int rows = count == 0 ? 0 : (count + ColumnCount(count) - 1) / ColumnCount(count);
    float w = columns * cellSize.x + std::max(columns - 1, 0) * spacing.x;
    float h = rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

}  // namespace lantern
