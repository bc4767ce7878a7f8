#pragma once
// Small placement helpers shared by the party templates, so each template reads as
// its layout numbers.  Canvas units: the 1920×1080 reference, origin top-left, y down.
#include <string>

#include "engine/core/math.h"

namespace lantern {

class Button;
class Image;
class Label;
class Node;

namespace layout {

// Palette of the party views: dark ink panels with warm paper accents.
inline constexpr Color PANEL{0.11f, 0.10f, 0.09f, 0.92f};
inline constexpr Color CARD{0.20f, 0.18f, 0.15f, 1};
inline constexpr Color PAPER{0.93f, 0.88f, 0.78f, 1};
inline constexpr Color ACCENT{0.68f, 0.33f, 0.00f, 1};  // #AD5400
inline constexpr Color MUTED{0.70f, 0.66f, 0.60f, 1};
inline constexpr Color RED_DOT{0.86f, 0.16f, 0.12f, 1};

// Stretches between fractional anchors with pixel insets (left, top, right, bottom).
void Stretch(Node* node, Vec2 anchorMin, Vec2 anchorMax, float left = 0, float top = 0,
             float right = 0, float bottom = 0);
// Point-anchors at `anchor` (pivot there too), offset by `position`, sized `size`.
void Place(Node* node, Vec2 anchor, Vec2 position, Vec2 size);

Image* Box(Node* parent, std::string name, Color color);
Label* Text(Node* parent, std::string name, std::string text, float size, Color color,
            int alignment = 0);
Button* TextButton(Node* parent, std::string name, std::string text, float size);
// A small red marker at the top-right corner of `owner`, hidden at first.
Node* RedDot(Node* owner);

}  // namespace layout
}  // namespace lantern
