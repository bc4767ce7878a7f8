#pragma once
// Small builders for widget trees, so templates and scenes read as layout, not
// plumbing.  Every node made here has a RectTransform.
#include <string>

#include "engine/core/math.h"

namespace lantern {

class Node;
class Button;
class Image;
class Label;

namespace ui {

// A UI root scaled from the 1920×1080 reference resolution.
Node* CreateCanvas(Node* parent, std::string name, int sortingOrder = 0);
// A bare rect node, centred in its parent at 100×100.
Node* CreateRect(Node* parent, std::string name);
Image* CreateImage(Node* parent, std::string name, Color color = {1, 1, 1, 1},
                   std::string sprite = {});
Label* CreateLabel(Node* parent, std::string name, std::string text, float fontSize = 36);
// An image with a button and a centred label child named "Text".
Button* CreateButton(Node* parent, std::string name, std::string text, float fontSize = 36);

}  // namespace ui
}  // namespace lantern
