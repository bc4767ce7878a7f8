/*
 * Builds the full-screen advertisement as a tree of nodes and registers its builder with
 * Templates. BuildSimulatedAd lays the frame, puts a SimulatedAdScreen on it and spreads an inset
 * paper sheet inside; the top bar, the product and the progress bar then go onto that sheet. These
 * helpers store the controls they make in the same screen component, so it has to exist before
 * they run. Layout numbers count from the screen's edges while the parts hang on the paper, hence
 * the repeated subtraction of BORDER.
 */
#include "game/templates/simulated_ad_template.h"

#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_ad_screen.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"

namespace lantern {
namespace {

using L = SimulatedAdLayout;

// Labels stay out of raycasting, so a tap on text reaches what lies behind it. The position counts
// from the parent's top-left corner; a caller that needs another corner places the label again, as
// the fine print does.
Label* Text(Node* parent, const char* name, const char* text, float size, Color color,
            Vec2 position, Vec2 extent, TextAlignment alignment = TextAlignment::TopLeft) {
    Label* label = ui::CreateLabel(parent, name, text, size);
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->Rect()->Place({0, 0}, position, extent);
    return label;
}

// Recolours a stock button: the face through the Image on the button's own node, the caption
// through the Label on its child named "Text".
Button* FlatButton(Node* parent, const char* name, const char* text, float size, Color face,
                   Color ink) {
    Button* button = ui::CreateButton(parent, name, text, size);
    button->GetComponent<Image>()->color = face;
    if (Label* label = button->GetNode()->FindChild("Text")->GetComponent<Label>())
        label->color = ink;
    return button;
}

// The top line: the "广告" mark, the countdown and the close button.
void BuildTopBar(Node* paper, SimulatedAdScreen* screen) {
    Image* mark = ui::CreateImage(paper, "AdMark", palette::AD_BRAND);
    mark->raycastTarget = false;
    mark->Rect()->Place({0, 0}, {76 - L::BORDER, 92 - L::BORDER}, {124, 64});
    Text(mark->GetNode(), "Text", "广告", 34, palette::PAPER, {0, 0}, {124, 64},
         TextAlignment::Center);

    Label* countdown = Text(paper, "Countdown", "", 44, palette::INK,
                            {L::COUNTDOWN_X - L::BORDER, L::COUNTDOWN_Y - L::BORDER},
                            {L::COUNTDOWN_WIDTH, L::COUNTDOWN_HEIGHT}, TextAlignment::Left);

    Button* close =
        FlatButton(paper, "CloseButton", SIMULATED_AD_CLOSE, 44, palette::FRAME, palette::PAPER);
    // Anchored to the paper's top-right corner, so x runs negative to the left: -(64 - 28) = -36
    // here is 64 from the screen's edge.
    close->GetComponent<RectTransform>()->Place(
        {1, 0}, {-(L::CLOSE_RIGHT - L::BORDER), L::CLOSE_TOP - L::BORDER},
        {L::CLOSE_WIDTH, L::CLOSE_HEIGHT});

    Image* rule = ui::CreateImage(paper, "Rule", palette::AD_RULE);
    rule->raycastTarget = false;
    rule->Rect()->SetAnchors({0, 0}, {1, 0});
    rule->Rect()->pivot = {0.5f, 0};
    rule->Rect()->anchoredPosition = {0, 212 - L::BORDER};
    // The anchors span the paper and sizeDelta is added to that width: -2 * (64 - 28) = -72, which
    // the centred pivot splits into 36 off each end. On a 1920 screen the paper is 1864 wide and
    // the rule 1792.
    rule->Rect()->sizeDelta = {-2 * (64 - L::BORDER), 3};

    screen->countdownLabel = countdown;
    screen->closeButton = close;
    // Escape closes it as the button does (early: no reward).
    KeyShortcut::AddCancel(close->GetNode());
}

// The handbill itself: the lamp and its oil, the name, the promise and the call to action.
void BuildProduct(Node* paper, SimulatedAdScreen* screen) {
    Image* picture = ui::CreateImage(paper, "Picture", palette::UNTINTED, "Arts/UI/Ads/LampOil");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    picture->Rect()->Place({0, 0}, {180 - L::BORDER, 270 - L::BORDER}, {600, 640});

    const float x = L::ACTION_X - L::BORDER;
    Text(paper, "Brand", "檐水镇 · 百年灯油铺", 40, palette::AD_BRAND, {x, 282 - L::BORDER},
         {900, 60});
    Text(paper, "Name", "<b>长明灯油</b>", 136, palette::INK, {x, 350 - L::BORDER}, {900, 190});
    Text(paper, "Slogan", "雨夜不灭，一盏到天明。", 60, palette::AD_BRAND, {x, 560 - L::BORDER},
         {960, 90});
    Text(paper, "Body", "松脂清油，三道细滤；\n灯芯不结花，烟气不熏眼。", 38, palette::INK,
         {x, 660 - L::BORDER}, {900, 120});

    Button* action =
        FlatButton(paper, "ActionButton", SIMULATED_AD_ACTION, 48, palette::ACCENT, palette::PAPER);
    action->GetComponent<RectTransform>()->Place({0, 0}, {x, L::ACTION_Y - L::BORDER},
                                                 {L::ACTION_WIDTH, L::ACTION_HEIGHT});
    screen->actionButton = action;

    Label* fine = Text(paper, "FinePrint", "演示广告 · 商品纯属虚构", 28, palette::AD_FINE_PRINT,
                       {0, 0}, {600, 44}, TextAlignment::Right);
    // Replaces the top-left placement made in Text with one from the bottom-right corner. On a
    // 1080 screen the line ends at y 980, 20 above the progress bar.
    fine->Rect()->Place({1, 1}, {-(64 - L::BORDER), -(100 - L::BORDER)}, {600, 44});
}

void BuildProgress(Node* paper, SimulatedAdScreen* screen) {
    Image* track = ui::CreateImage(paper, "Progress", palette::AD_PROGRESS_TRACK);
    track->raycastTarget = false;
    track->Rect()->SetAnchors({0, 0}, {1, 0});
    track->Rect()->pivot = {0.5f, 0};
    track->Rect()->anchoredPosition = {0, L::PROGRESS_Y - L::BORDER};
    track->Rect()->sizeDelta = {-2 * (L::PROGRESS_INSET - L::BORDER), L::PROGRESS_HEIGHT};
    Image* fill = ui::CreateImage(track->GetNode(), "Fill", palette::ACCENT);
    fill->raycastTarget = false;
    fill->Rect()->StretchToParent();
    // Has to follow StretchToParent, which spreads the anchors over the whole track. Pulling the
    // right anchor to the left edge starts the bar with no width; at an anchorMax.x of 0.4 it
    // would cover 40% of the track.
    fill->Rect()->anchorMax = {0, 1};
    screen->progressFill = fill->Rect();
}

Node* BuildSimulatedAd(Node* parent) {
    // The wooden frame covers the screen and takes every tap that misses a button.
    Image* frame = ui::CreateImage(parent, "SimulatedAd", palette::FRAME);
    Node* root = frame->GetNode();
    frame->Rect()->StretchToParent();
    auto* screen = root->AddComponent<SimulatedAdScreen>();
    screen->countdownFormat = SIMULATED_AD_COUNTDOWN;
    screen->completedText = SIMULATED_AD_COMPLETED;

    Image* paper = ui::CreateImage(root, "Paper", palette::PAPER);
    paper->Rect()->StretchToParent(L::BORDER);
    BuildTopBar(paper->GetNode(), screen);
    BuildProduct(paper->GetNode(), screen);
    BuildProgress(paper->GetNode(), screen);
    return root;
}

}  // namespace

void RegisterSimulatedAdTemplate() {
    Templates::Register(SimulatedAdNetwork::SCREEN_TEMPLATE, BuildSimulatedAd);
}

}  // namespace lantern
