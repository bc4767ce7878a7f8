#pragma once
// OptionListLayout: the event panel's option buttons, each a finger tall.  Up to
// `oneColumnCount` options stand in one column of the list's width, one under the other;
// more go into two columns, filled row by row, so five options take three rows and still
// fit under the four lines of text above them.
#include "engine/ui/layout_group.h"

namespace lantern {

class OptionListLayout : public LayoutGroup {
public:
    float rowHeight = 88;
    float rowSpacing = 8;
    float columnSpacing = 24;
    int oneColumnCount = 3;

    // The width each of `count` options gets in a list `listWidth` wide.
    static float OptionWidth(float listWidth, int count, int oneColumnCount, float columnSpacing);

    void ForceRebuild() override;
    Vec2 PreferredSize() const override;

private:
    int ChildCount() const;
};

}  // namespace lantern
