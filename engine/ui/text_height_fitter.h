#pragma once
// TextHeightFitter: makes its node's rect tall enough for a label inside it, so a list
// cell holding a long text grows instead of letting the text run out of it.  The rect
// keeps at least minHeight; padding is the room above and below the text together (the
// label's own insets).  Only the height changes, every frame, after the label wrapped
// at the width its cell has been given.
#include "engine/core/component.h"

namespace lantern {

class Label;

class TextHeightFitter : public Component {
public:
    Ref<Label> label;
    float minHeight = 0;
    float padding = 0;

    void Fit();

protected:
    void Update() override { Fit(); }
};

}  // namespace lantern
