/*
 * Places a list's option buttons in one or two equal columns and works out the height they need.
 * Counting and placing go through the same filter, so the number of cells agrees with the buttons
 * put into them.
 */
#include "game/presentation/option_list_layout.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace lantern {
namespace {

// The options laid out: the active children with a rect, in order.
template <class Visit>
void ForEachOption(const Node* node, Visit visit) {
    if (!node) return;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        // A child waiting to be destroyed must not count: it could turn three options into four,
        // and so one column into two.
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) visit(rect);
    }
}

int Columns(int count, int oneColumnCount) {
    return count > oneColumnCount ? 2 : 1;
}

}  // namespace

float OptionListLayout::OptionWidth(float listWidth, int count, int oneColumnCount,
                                    float columnSpacing) {
    const int columns = Columns(count, oneColumnCount);
    // Five options in a width of 1000 with a spacing of 24 and a one-column limit of 3 get (1000 -
    // 24) / 2 = 488 each. A single column has no gap to subtract.
    return (listWidth - static_cast<float>(columns - 1) * columnSpacing) /
           static_cast<float>(columns);
}

int OptionListLayout::ChildCount() const {
    int count = 0;
    ForEachOption(GetNode(), [&](RectTransform*) { ++count; });
    return count;
}

void OptionListLayout::ForceRebuild() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const int count = ChildCount();
    const int columns = Columns(count, oneColumnCount);
    const float innerW = rect->Size().x - padding.left - padding.right;
    const Vec2 cell{OptionWidth(innerW, count, oneColumnCount, columnSpacing), rowHeight};
    const Vec2 content = PreferredSize();
    // PreferredSize includes the padding, so it is taken off again here.
    const Vec2 origin = AlignedOrigin(
        {content.x - padding.left - padding.right, content.y - padding.top - padding.bottom});
    int index = 0;
    ForEachOption(GetNode(), [&](RectTransform* child) {
        // In two columns, index 3 lands in column 1 of row 1.
        const int column = index % columns, row = index / columns;
        PlaceChild(child,
                   {origin.x + static_cast<float>(column) * (cell.x + columnSpacing),
                    origin.y + static_cast<float>(row) * (cell.y + rowSpacing)},
                   cell);
        ++index;
    });
}

Vec2 OptionListLayout::PreferredSize() const {
    auto* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->Size().x : 0;
    const int count = ChildCount();
    // Rounds up: five options in two columns give (5 + 2 - 1) / 2 = 3 rows, and none give 0.
    const int rows = (count + Columns(count, oneColumnCount) - 1) / Columns(count, oneColumnCount);
    // The test on `rows` keeps an empty list from getting a negative gap.
    const float height = static_cast<float>(rows) * rowHeight +
                         static_cast<float>(rows > 1 ? rows - 1 : 0) * rowSpacing;
    return {width, height + padding.top + padding.bottom};
}

}  // namespace lantern
