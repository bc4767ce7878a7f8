#pragma once
// LayoutElement: what one child asks of the horizontal layout group it is placed by.
//   flexibleWidth: it takes the width the fixed children leave (shared among such
//     children): a spacer that pushes the children after it to the far end.
//   keepSlotWhenHidden: while inactive it still takes its width, so that its neighbours
//     stay where they are (buttons that come and go beside one that stays).
//   gapBefore: the space before it instead of the group's spacing, when not negative.
#include "engine/core/component.h"

namespace lantern {

class LayoutElement : public Component {
public:
    bool flexibleWidth = false;
    bool keepSlotWhenHidden = false;
    float gapBefore = -1;
};

}  // namespace lantern
