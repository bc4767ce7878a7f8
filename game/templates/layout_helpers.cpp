/*
 * Makes the small UI pieces that templates are assembled from and sets their rectangles. Creation
 * and geometry are separate steps: Box, Text and TextButton make and colour a node, and the caller
 * then gives it a rectangle with Stretch or Place. Both of those overwrite the same anchors,
 * pivot, size and position, so the later call wins. RedDot and EmptyListNote do both steps
 * themselves.
 */
#include "game/templates/layout_helpers.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_height_fitter.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/reading/reading_settings.h"

namespace lantern::layout {

void Stretch(Node* node, Vec2 anchorMin, Vec2 anchorMax, float left, float top, float right,
             float bottom) {
    auto* rect = RectTransform::Ensure(node);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->pivot = {0.5f, 0.5f};
    // The size is relative to the span between the anchors, and the offset moves the centre by
    // half the difference of the insets. Insets of 300 left and 24 right make the node 324
    // narrower than its span and shift it 138 to the right.
    rect->sizeDelta = {-(left + right), -(top + bottom)};
    rect->anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

void Place(Node* node, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform::Ensure(node)->Place(anchor, position, size);
}

Image* Box(Node* parent, std::string name, Color color) {
    return ui::CreateImage(parent, std::move(name), color);
}

Label* Text(Node* parent, std::string name, std::string text, float size, Color color,
            int alignment) {
    Label* label = ui::CreateLabel(parent, std::move(name), std::move(text), size);
    label->color = color;
    // The number is not checked, so callers must pass a value TextAlignment defines.
    label->alignment = static_cast<TextAlignment>(alignment);
    label->raycastTarget = false;
    return label;
}

float ReadingTextSize(float size) {
    return size * ReadingSettings::SizeStep().scale;
}

void GrowWithText(Node* cell, Label* text, float minHeight, float padding) {
    auto* fitter = cell->AddComponent<TextHeightFitter>();
    // The fitter sits on the cell but measures this label, so the label should be stretched inside
    // the cell with insets that fit the padding.
    fitter->label = text;
    fitter->minHeight = minHeight;
    fitter->padding = padding;
}

Button* TextButton(Node* parent, std::string name, std::string text, float size) {
    Button* button = ui::CreateButton(parent, std::move(name), std::move(text), size);
    if (auto* image = button->GetComponent<Image>()) image->color = palette::ACCENT;
    if (Node* label = button->GetNode()->FindChild("Text")) {
        label->GetComponent<Label>()->color = palette::PARCHMENT;
    }
    return button;
}

Node* RedDot(Node* owner) {
    Image* dot = Box(owner, "RedDot", palette::RED_DOT);
    dot->raycastTarget = false;
    // The pivot is the dot's own top-right corner, so it lies wholly inside the owner, 6 units
    // from both edges.
    Place(dot->GetNode(), {1, 0}, {-6, 6}, {26, 26});
    dot->GetNode()->SetActive(false);
    return dot->GetNode();
}

Node* EmptyListNote(Node* parent, std::string text) {
    Image* row = Box(parent, "EmptyListNote", palette::CLEAR);
    row->raycastTarget = false;
    Place(row->GetNode(), {0, 0}, {0, 0}, {600, 160});
    Label* label = Text(row->GetNode(), "Text", std::move(text), 32, palette::MUTED, 4);
    Stretch(label->GetNode(), {0, 0}, {1, 1});
    return row->GetNode();
}

}  // namespace lantern::layout
