#pragma once
// One button of the bottom menu: its button, the picture it shows when its view is
// selected (the normal picture is the one it had at start), and its red dot.
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace lantern {

class Button;
class Node;

struct MenuButton {
    Ref<Button> button;
    Ref<Node> redDot;
    std::string selectedSprite;

    bool IsSet() const;
    // Remembers the button's current picture as its normal one.
    void RememberNormalSprite();
    // Replaces the button's click handlers with `onClick`; false without a button.
    bool Bind(std::function<void()> onClick);
    // Shows the selected or the remembered normal picture.
    void SetSelected(bool selected);
    // The red dot is visible exactly when `visible` (nothing without a dot).
    void SetRedDot(bool visible);

private:
    std::string normalSprite_;
};

}  // namespace lantern
