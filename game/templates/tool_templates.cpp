// One cell of the tool list.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/palette.h"
#include "game/party/tool_grid_item.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/party_templates.h"

namespace lantern {
namespace {

using namespace layout;

// Passed as the plain int alignment of layout's Text; the description leaves the argument out and
// takes the default.
constexpr int LEFT = 3, CENTER = 4;

// Makes the cell at its base size with empty texts and hands the parts that change to the
// ToolGridItem on its root. The anchors keep the icon centred vertically and the badge in its
// corner when the cell grows.
Node* BuildToolGridCell(Node* parent) {
    Image* root = Box(parent, "ToolGridCell", palette::CARD);
    Node* node = root->GetNode();
    Place(node, {0, 0}, {0, 0}, {760, 250});
    auto* item = node->AddComponent<ToolGridItem>();

    Image* frame = Box(node, "IconFrame", palette::PARCHMENT);
    Place(frame->GetNode(), {0, 0.5f}, {20, 0}, {200, 200});
    item->iconImage = Box(frame->GetNode(), "Icon", palette::UNTINTED);
    item->iconImage->preserveAspect = true;
    Stretch(item->iconImage->GetNode(), {0, 0}, {1, 1}, 10, 10, 10, 10);
    // Cracks lie over the icon, one more for each repair.
    const Vec2 crackPositions[] = {{30, 40}, {110, 90}, {60, 140}};
    for (int i = 0; i < 3; ++i) {
        Image* crack =
            Box(frame->GetNode(), "Crack" + std::to_string(i + 1), {0.1f, 0.08f, 0.07f, 0.85f});
        crack->raycastTarget = false;
        Place(crack->GetNode(), {0, 0}, crackPositions[i], {70, 12});
        // The angles step down by 30: 25, -5 and -35. Each crack starts hidden and joins
        // crackImages in order, so index 0 is Crack1.
        crack->GetNode()->localRotation = 25.0f - 30.0f * i;
        crack->GetNode()->SetActive(false);
        item->crackImages.push_back(crack->GetNode());
    }

    Node* text = Box(node, "Text", palette::CLEAR)->GetNode();
    Stretch(text, {0, 0}, {1, 1}, 244, 18, 20, 18);
    item->nameText = Text(text, "NameText", "", 38, palette::PARCHMENT, LEFT);
    // Both anchors lie on the top edge, so a bottom inset of -50 puts the lower side 50 below it.
    // The bar (62 to 84) and the increase line (96 to 134) are stacked the same way. The 220 on
    // the right clears the attribute icon, which reaches 188 in from that edge.
    Stretch(item->nameText->GetNode(), {0, 0}, {1, 0}, 0, 0, 220, -50);
    item->attributeIcon = Box(text, "AttributeIcon", palette::UNTINTED);
    item->defaultAttributeIcon = "Arts/UI/AttributeIcons/Default";
    Place(item->attributeIcon->GetNode(), {1, 0}, {-150, 6}, {38, 38});
    item->attributeText = Text(text, "AttributeText", "", 28, palette::MUTED, LEFT);
    Place(item->attributeText->GetNode(), {1, 0}, {0, 6}, {140, 38});

    auto* barNode = Box(text, "DurabilityBar", {0.08f, 0.07f, 0.06f, 1})->GetNode();
    Stretch(barNode, {0, 0}, {1, 0}, 0, 62, 0, -84);
    Image* fill = Box(barNode, "Fill", palette::ACCENT);
    Stretch(fill->GetNode(), {0, 0}, {1, 1});
    auto* bar = barNode->AddComponent<Slider>();
    bar->interactable = false;
    bar->fillRect = fill->GetNode()->GetComponent<RectTransform>();
    item->durabilityBar = bar;

    item->increaseText = Text(text, "IncreaseText", "", 28, palette::ACCENT, LEFT);
    Stretch(item->increaseText->GetNode(), {0, 0}, {1, 0}, 0, 96, 0, -134);
    item->descriptionText =
        Text(text, "DescriptionText", "", ReadingTextSize(26), palette::PARCHMENT);
    // Fills what the rows above leave: 250 - 18 - 140 - 18 = 74 at the base height. GrowWithText
    // gets the same three insets as a sum, so change them together.
    Stretch(item->descriptionText->GetNode(), {0, 0}, {1, 1}, 0, 140, 0, 0);
    // A long description, or one at the larger 字号, makes the cell taller.
    GrowWithText(node, item->descriptionText.Get(), 250, 18 + 140 + 18);

    Image* badge = Box(node, "NewBadge", palette::RED_DOT);
    Place(badge->GetNode(), {1, 0}, {-10, 10}, {64, 36});
    Label* badgeText = Text(badge->GetNode(), "BadgeText", "新", 26, palette::PARCHMENT, CENTER);
    Stretch(badgeText->GetNode(), {0, 0}, {1, 1});
    badge->GetNode()->SetActive(false);
    item->newBadge = badge->GetNode();
    return node;
}

}  // namespace

void RegisterToolTemplates() {
    Templates::Register("Prefabs/ToolGridCell", BuildToolGridCell);
    // Wrapped in a lambda because a builder takes only the parent, while EmptyListNote also needs
    // the text to show.
    Templates::Register(TOOL_LIST_EMPTY_TEMPLATE, [](Node* parent) {
        return EmptyListNote(parent, "身边还没有用得上的东西");
    });
}

}  // namespace lantern
