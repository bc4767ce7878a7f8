#include "engine/ui/text_height_fitter.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

void TextHeightFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    Label* text = label.Get();
    if (!rect || !text) return;
    // The text wraps by the label's width alone, so its height does not depend on the
    // height set here and the two settle at once.
    const float height = std::max(minHeight, text->TextSize().y + padding);
    // The rect's height comes from its anchors' span plus sizeDelta.
    const float span = rect->Size().y - rect->sizeDelta.y;
    rect->sizeDelta.y = height - span;
}

}  // namespace lantern
