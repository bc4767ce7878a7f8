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

// Stretches between fractional anchors with pixel insets (left, top, right, bottom).
void Stretch(Node* node, Vec2 anchorMin, Vec2 anchorMax, float left = 0, float top = 0,
             float right = 0, float bottom = 0);
// Point-anchors at `anchor` (pivot there too), offset by `position`, sized `size`.
void Place(Node* node, Vec2 anchor, Vec2 position, Vec2 size);

Image* Box(Node* parent, std::string name, Color color);
Label* Text(Node* parent, std::string name, std::string text, float size, Color color,
            int alignment = 0);
Button* TextButton(Node* parent, std::string name, std::string text, float size);
// A reading text's size at the reader's 字号: the lists' descriptions are built with it,
// so a larger size reaches every cell made from then on.
float ReadingTextSize(float size);
// Makes `cell` grow with `text` instead of letting a long (or larger) text run out of it:
// at least minHeight tall, padding being the room above and below the text together.
void GrowWithText(Node* cell, Label* text, float minHeight, float padding);
// A small red marker at the top-right corner of `owner`, hidden at first.
Node* RedDot(Node* owner);
// The quiet line a list panel shows while it has nothing to list: a clear row as wide
// as the list makes it, its words centred in the muted grey of the cells' texts.
Node* EmptyListNote(Node* parent, std::string text);

}  // namespace layout
}  // namespace lantern
