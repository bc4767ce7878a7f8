/*
 * Assembles the parts of paper-styled panels from plain images and buttons. Backdrop, Sheet and
 * HeaderCloseAndRule set their own rectangles, while FaceButton and IconFaceButton leave the
 * button's place and size to the caller. A panel's content goes under the node Sheet returns, and
 * HeaderCloseAndRule expects that kind of node, since it measures from its top edge and sides.
 */
#include "game/templates/paper_widgets.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/templates/layout_helpers.h"

namespace lantern::paper {

namespace {
constexpr float FRAME_WIDTH = 6;
constexpr float ICON_SIZE = 56;
}  // namespace

Image* Backdrop(Node* parent, std::string name) {
    Image* backdrop = ui::CreateImage(parent, std::move(name), palette::BACKDROP);
    backdrop->Rect()->StretchToParent();
    return backdrop;
}

Node* Sheet(Node* parent, std::string name, Vec2 size) {
    Image* frame = ui::CreateImage(parent, std::move(name), palette::FRAME);
    frame->Rect()->Place({0.5f, 0.5f}, {0, 0}, size);
    Image* sheet = ui::CreateImage(frame->GetNode(), "Paper", palette::PAPER);
    // The frame shows as the border left uncovered, so the usable paper is 12 smaller each way: a
    // size of 1680 by 1000 gives 1668 by 988. Layout inside must count from the paper, not from
    // the size passed in.
    sheet->Rect()->StretchToParent(FRAME_WIDTH);
    return sheet->GetNode();
}

Button* FaceButton(Node* parent, std::string name, std::string text, std::string face,
                   Color textColor, float fontSize) {
    Button* button = ui::CreateButton(parent, std::move(name), std::move(text), fontSize);
    if (auto* image = button->GetComponent<Image>()) {
        // The tint is cleared so that the face picture keeps its own colours.
        image->color = palette::UNTINTED;
        image->SetSprite(std::move(face));
    }
    if (auto* label = button->GetNode()->GetComponentInChildren<Label>(true)) {
        label->color = textColor;
        label->wordWrap = false;
        label->raycastTarget = false;
    }
    return button;
}

Button* IconFaceButton(Node* parent, std::string name, std::string text, std::string face,
                       Color textColor, float fontSize, std::string icon) {
    Button* button =
        FaceButton(parent, std::move(name), std::move(text), std::move(face), textColor, fontSize);
    Node* node = button->GetNode();
    Image* picture = ui::CreateImage(node, "Icon", palette::UNTINTED, std::move(icon));
    picture->raycastTarget = false;
    picture->Rect()->Place({0, 0.5f}, {28, 0}, {ICON_SIZE, ICON_SIZE});
    picture->Rect()->pivot = {0, 0.5f};
    // The text moves right of the icon, centred in what is left.
    if (auto* label = node->FindChild("Text")) {
        RectTransform* rect = label->GetComponent<RectTransform>();
        rect->StretchToParent();
        // The icon covers 28 to 84 from the left, so the text gives up 84 of width and its centre
        // moves right by 42. On a button 400 wide it is 316 wide and runs from 84 to the right
        // edge.
        rect->sizeDelta = {-(ICON_SIZE + 28), 0};
        rect->anchoredPosition = {(ICON_SIZE + 28) / 2, 0};
    }
    return button;
}

Button* HeaderCloseAndRule(Node* paper, float margin, float headerHeight, Vec2 closeSize) {
    Button* close = FaceButton(paper, "CloseButton", "×", PAPER_FACE, palette::INK, 56);
    // The × stands half the margin in from the right edge, closer to the corner than the rule,
    // which keeps the full margin on both sides.
    RectTransform::Ensure(close->GetNode())->Place({1, 0}, {-margin / 2, 14}, closeSize);
    KeyShortcut::AddCancel(close->GetNode());
    Image* rule = ui::CreateImage(paper, "Rule", palette::PAPER_RULE);
    rule->raycastTarget = false;
    // The negative bottom inset measures from the top edge, as both anchors lie there. A header of
    // 100 puts the rule from 106 to 109, 3 units thick.
    layout::Stretch(rule->GetNode(), {0, 0}, {1, 0}, margin, headerHeight + 6, margin,
                    -(headerHeight + 9));
    return close;
}

}  // namespace lantern::paper
