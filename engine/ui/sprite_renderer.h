#pragma once
// SpriteRenderer: a picture in world space, centred on its node, drawn through the
// camera.  Higher sortingOrder draws on top; equal orders draw in tree order.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class SpriteRenderer : public Component {
public:
    static constexpr float PIXELS_PER_UNIT = 100;

    std::string sprite;  // resource path ("Arts/…"); empty draws nothing
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    // World size before the node's scale; zero takes the picture's pixel size at
    // PIXELS_PER_UNIT.
    Vec2 size{0, 0};

    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace lantern
