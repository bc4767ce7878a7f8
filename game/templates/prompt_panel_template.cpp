// The prompt banner: a dark strip at the top centre of the screen with one line of
// light text.  It rests 40 units below the top edge and hides above it.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/presentation/prompt_panel.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

constexpr Vec2 BANNER_POSITION{0, 40};
constexpr Vec2 BANNER_SIZE{980, 112};

Node* BuildPromptPanel(Node* parent) {
    Node* holder = ui::CreateRect(parent, "PromptPanel");
    holder->SetActive(false);
    RectTransform::Ensure(holder)->StretchToParent();

    Image* banner = ui::CreateImage(holder, "Banner", palette::BANNER);
    banner->Rect()->Place({0.5f, 0}, BANNER_POSITION, BANNER_SIZE);
    Image* edge = ui::CreateImage(banner->GetNode(), "Edge", palette::FRAME);
    edge->Rect()->SetAnchors({0, 1}, {1, 1});
    edge->Rect()->pivot = {0.5f, 1};
    edge->Rect()->anchoredPosition = {0, 0};
    edge->Rect()->sizeDelta = {0, 6};
    Label* text = ui::CreateLabel(banner->GetNode(), "PromptText", "", 34);
    text->Rect()->StretchToParent(16);
    text->alignment = TextAlignment::Center;
    text->color = palette::BANNER_TEXT;

    auto* prompt = holder->AddComponent<PromptPanel>();
    prompt->panelRoot = banner->GetNode();
    prompt->promptText = text;
    holder->SetActive(true);
    return holder;
}

}  // namespace

void RegisterPromptPanelTemplate() {
    Templates::Register(PROMPT_PANEL_TEMPLATE, BuildPromptPanel);
}

}  // namespace lantern
