// The character detail panel and the headshot cell of the team list.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/palette.h"
#include "game/party/character_main_panel.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/party_templates.h"

namespace lantern {
namespace {

using namespace layout;

constexpr int LEFT = 3, CENTER = 4;  // TextAlignment::Left, ::Center

Node* BuildCharacterMainPanel(Node* parent) {
    Image* root = Box(parent, "CharacterMainPanel", palette::PANEL);
    Node* node = root->GetNode();
    Stretch(node, {0, 0}, {1, 1});
    auto* panel = node->AddComponent<CharacterMainPanel>();

    // Portrait on the left, on a paper card; the upper block ends at INFO_BOTTOM.
    constexpr float INFO_BOTTOM = 490;  // the card then fits a 400×560 portrait
    Image* card = Box(node, "PortraitCard", palette::PARCHMENT);
    Stretch(card->GetNode(), {0, 0}, {0.46f, 0}, 28, 28, 14, -INFO_BOTTOM);
    Image* portrait = Box(card->GetNode(), "Portrait", palette::UNTINTED);
    portrait->preserveAspect = true;
    Stretch(portrait->GetNode(), {0, 0}, {1, 1}, 12, 12, 12, 12);
    panel->portraitImage = portrait;

    // Name, place in the team and heart points on the right.
    Node* info = Box(node, "Info", palette::CLEAR)->GetNode();
    Stretch(info, {0.46f, 0}, {1, 0}, 14, 28, 28, -INFO_BOTTOM);
    panel->nameText = Text(info, "NameText", "", 56, palette::PARCHMENT);
    Stretch(panel->nameText->GetNode(), {0, 0}, {1, 0}, 0, 0, 0, -72);
    panel->teamPositionText = Text(info, "TeamPositionText", "", 28, palette::MUTED);
    Stretch(panel->teamPositionText->GetNode(), {0, 0}, {1, 0}, 0, 78, 0, -118);
    Image* hpIcon = Box(info, "HpIcon", palette::ACCENT);
    Place(hpIcon->GetNode(), {0, 0}, {0, 132}, {34, 34});
    panel->hpIcon = hpIcon->GetNode();
    panel->hpText = Text(info, "HpText", "", 34, palette::ACCENT, LEFT);
    Stretch(panel->hpText->GetNode(), {0, 0}, {1, 0}, 48, 128, 0, -172);
    panel->descriptionText =
        Text(info, "DescriptionText", "", ReadingTextSize(28), palette::PARCHMENT);
    Stretch(panel->descriptionText->GetNode(), {0, 0}, {1, 1}, 0, 190, 0, 0);

    // Skill block between the upper block and the buttons: icon and attribute in a
    // column on the left, name and cost on the first line, then the mode's effect text
    // and the description (up to three lines).
    Image* skill = Box(node, "Skill", palette::CARD);
    Stretch(skill->GetNode(), {0, 0}, {1, 1}, 28, INFO_BOTTOM + 18, 28, 112);
    Node* s = skill->GetNode();
    panel->skillTypeImage = Box(s, "SkillTypeIcon", palette::UNTINTED);
    Place(panel->skillTypeImage->GetNode(), {0, 0}, {22, 20}, {64, 64});
    panel->skillTypeText = Text(s, "SkillTypeText", "", 26, palette::MUTED, CENTER);
    Place(panel->skillTypeText->GetNode(), {0, 0}, {6, 90}, {96, 36});
    panel->skillNameText = Text(s, "SkillNameText", "", 36, palette::PARCHMENT);
    Stretch(panel->skillNameText->GetNode(), {0, 0}, {1, 0}, 118, 14, 200, -62);
    Text(s, "SkillCostLabel", "消耗心力", 26, palette::MUTED)->GetNode();
    Place(s->FindChild("SkillCostLabel"), {1, 0}, {-74, 22}, {120, 36});
    panel->skillCostText = Text(s, "SkillCostText", "", 36, palette::ACCENT, CENTER);
    Place(panel->skillCostText->GetNode(), {1, 0}, {-16, 16}, {58, 46});
    panel->skillEffectText = Text(s, "SkillEffectText", "", 28, palette::ACCENT);
    Stretch(panel->skillEffectText->GetNode(), {0, 0}, {1, 0}, 118, 68, 20, -108);
    panel->skillDescText = Text(s, "SkillDescText", "", ReadingTextSize(26), palette::PARCHMENT);
    Stretch(panel->skillDescText->GetNode(), {0, 0}, {1, 1}, 118, 114, 20, 10);

    // Paging and talk.
    panel->prevButton = TextButton(node, "PrevButton", "上一位", 32);
    Place(panel->prevButton->GetNode(), {0, 1}, {28, -24}, {200, 88});
    panel->talkButton = TextButton(node, "TalkButton", "交谈", 32);
    Place(panel->talkButton->GetNode(), {0.5f, 1}, {0, -24}, {200, 88});
    panel->nextButton = TextButton(node, "NextButton", "下一位", 32);
    Place(panel->nextButton->GetNode(), {1, 1}, {-28, -24}, {200, 88});

    // The speech bubble from the portrait's shoulder, below the member's texts (which
    // stay readable), and the skill-unlock tip over everything.
    Image* bubble = Box(node, "Bubble", palette::PARCHMENT);
    Place(bubble->GetNode(), {0, 0}, {56, 372}, {600, 104});
    bubble->GetNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    panel->bubble = bubble->GetNode();
    panel->bubbleText =
        Text(bubble->GetNode(), "BubbleText", "", 28, {0.15f, 0.12f, 0.1f, 1}, CENTER);
    Stretch(panel->bubbleText->GetNode(), {0, 0}, {1, 1}, 16, 10, 16, 10);
    Image* tip = Box(node, "SkillUnlockTip", palette::ACCENT);
    Place(tip->GetNode(), {0.5f, 0.5f}, {0, 0}, {560, 140});
    tip->raycastTarget = false;
    Label* tipText =
        Text(tip->GetNode(), "TipText", "技能系统已解锁", 44, palette::PARCHMENT, CENTER);
    Stretch(tipText->GetNode(), {0, 0}, {1, 1});
    tip->GetNode()->SetActive(false);
    panel->tipImage = tip;
    return node;
}

Node* BuildCharacterGridCell(Node* parent) {
    Image* headshot = Box(parent, "CharacterGridCell", palette::UNTINTED);
    headshot->preserveAspect = true;
    Place(headshot->GetNode(), {0, 0}, {0, 0}, {180, 180});
    auto* button = headshot->GetNode()->AddComponent<Button>();
    button->targetGraphic = headshot;
    return headshot->GetNode();
}

}  // namespace

void RegisterCharacterTemplates() {
    Templates::Register("Prefabs/CharacterMainPanel", BuildCharacterMainPanel);
    Templates::Register("Prefabs/CharacterGridCell", BuildCharacterGridCell);
}

}  // namespace lantern
