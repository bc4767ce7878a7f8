/*
 * Builds widget nodes in layers: images and labels start from CreateRect, and a button is an image
 * node with a Button added and a label hung below it. Each builder attaches its node to the parent
 * at once, so the parent must not be null, and returns the node or its main component for the
 * caller to go on adjusting.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace lantern::ui {

Node* CreateCanvas(Node* parent, std::string name, int sortingOrder) {
    Node* node = parent->AddChild(std::move(name));
    node->AddComponent<RectTransform>();
    node->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    node->AddComponent<CanvasScaler>();
    return node;
}

Node* CreateRect(Node* parent, std::string name) {
    Node* node = parent->AddChild(std::move(name));
    node->AddComponent<RectTransform>();
    return node;
}

Image* CreateImage(Node* parent, std::string name, Color color, std::string sprite) {
    Node* node = CreateRect(parent, std::move(name));
    auto* image = node->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Label* CreateLabel(Node* parent, std::string name, std::string text, float fontSize) {
    Node* node = CreateRect(parent, std::move(name));
    auto* label = node->AddComponent<Label>();
    label->fontSize = fontSize;
    label->SetText(std::move(text));
    return label;
}

Button* CreateButton(Node* parent, std::string name, std::string text, float fontSize) {
    // Colour and sprite keep CreateImage's defaults, plain white without a picture, which the
    // black text set below stands out against.
    Image* image = CreateImage(parent, std::move(name));
    Node* node = image->GetNode();
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = image;
    Label* label = CreateLabel(node, "Text", std::move(text), fontSize);
    label->alignment = TextAlignment::Center;
    label->color = {0, 0, 0, 1};
    // CreateRect gives the label a rect of its own size; stretched, it follows the button, so the
    // centred text stays in the middle when the caller resizes the button.
    label->GetComponent<RectTransform>()->StretchToParent();
    return button;
}

}  // namespace lantern::ui
