// The deduction board: the paper of the event panel in its dark frame, the clue cards
// on the left with the two combine slots under them, a note on the right where the
// question slides in, and the controls along the top.
#include "game/templates/reasoning_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/puzzles/reasoning_pieces.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/templates/gear_corner.h"
#include "game/templates/layout_helpers.h"

namespace lantern {
namespace {

using namespace layout;

constexpr int LEFT = 3, CENTER = 4, TOP = 1;
// The frame is wider than the event panel's card, for the board and the note beside
// it: it starts 60 from the left edge of a 16:9 screen, so the paper's left part (up to
// x = 1000, the screen's 1066) stays clear of the information list, which covers the
// screen from x = 1075 on; and it ends where the event card ends, left of the settings
// gear's column: FRAME_SHIFT from the middle.
constexpr float FRAME_LEFT = 60;
constexpr Vec2 FRAME_SIZE{gear_corner::REFERENCE_WIDTH - FRAME_LEFT - gear_corner::CARD_CLEARANCE,
                          1000};
constexpr float FRAME_SHIFT = (FRAME_LEFT - gear_corner::CARD_CLEARANCE) / 2;
constexpr float PAPER_INSET = 6;
constexpr Vec2 CARD_SIZE{310, 160};
constexpr Vec2 CARD_SPACING{16, 14};
constexpr int CARD_COLUMNS = 3;
constexpr float BOARD_LEFT = 24, BOARD_TOP = 116;
constexpr Vec2 BOARD_SIZE{CARD_COLUMNS * CARD_SIZE.x + (CARD_COLUMNS - 1) * CARD_SPACING.x,
                          4 * CARD_SIZE.y + 3 * CARD_SPACING.y};
constexpr float SLOTS_TOP = BOARD_TOP + BOARD_SIZE.y + 16;
// How far a card's badge stands out over its top-right corner (BuildBadge).
constexpr Vec2 BADGE_REACH{30, 22};
constexpr Vec2 SLOT_SIZE{340, 150};
constexpr float COMBINE_LEFT = BOARD_LEFT + 2 * SLOT_SIZE.x + 74;
constexpr Vec2 COMBINE_SIZE{230, SLOT_SIZE.y};
constexpr float CARD_FONT = 28;
// The buttons along the top, each a finger tall (44 pixels at 960×540), centred on the
// hint's line and clear of the board's first row.
constexpr float HEADER_BUTTON_TOP = 14;
constexpr Vec2 HEADER_BUTTON_SIZE_LEAVE{150, 88};
constexpr Vec2 HEADER_BUTTON_SIZE_VIEW{210, 88};
static_assert(HEADER_BUTTON_TOP + HEADER_BUTTON_SIZE_VIEW.y + 12 <= BOARD_TOP,
              "the top buttons must stay off the cards");
// The rule between the board and the note, in paper units.
constexpr float RULE_LEFT = 1012, RULE_WIDTH = 4;
// The question's sheet covers the note and nothing of the board: its left border lies on
// the rule, right of the 推理 button, and its right border on the frame's.
constexpr float QUESTION_WIDTH = FRAME_SIZE.x - PAPER_INSET - RULE_LEFT;
static_assert(COMBINE_LEFT + COMBINE_SIZE.x <= RULE_LEFT,
              "the 推理 button must end left of the rule and the question");

Label* PaperText(Node* parent, std::string name, std::string text, float size, Color color,
                 int alignment) {
    Label* label = Text(parent, std::move(name), std::move(text), size, color, alignment);
    label->lineSpacing = 0.12f;
    return label;
}

// A label button on the paper's brown ink, like the option tags of the event panel.
Button* InkButton(Node* parent, std::string name, std::string text, float size) {
    Button* button = TextButton(parent, std::move(name), std::move(text), size);
    if (auto* face = button->GetComponent<Image>()) face->color = palette::FRAME;
    return button;
}

Node* BuildCard(Node* parent) {
    Image* edge = Box(parent, "ReasoningCard", palette::CLUE_CARD_EDGE);
    Node* node = edge->GetNode();
    RectTransform::Ensure(node)->sizeDelta = CARD_SIZE;
    Image* face = Box(node, "Face", palette::CLUE_CARD);
    Stretch(face->GetNode(), {0, 0}, {1, 1}, 3, 3, 3, 3);
    face->raycastTarget = false;
    Label* text = PaperText(node, "ContentText", "", CARD_FONT, palette::INK, CENTER);
    Stretch(text->GetNode(), {0, 0}, {1, 1}, 14, 10, 14, 10);
    // The card takes the tap before its button does: the board decides what a tap means.
    auto* card = node->AddComponent<InfoNodeUI>();
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = edge;
    card->contentText = text;
    card->button = button;
    return node;
}

Node* BuildSlot(Node* parent) {
    Image* mat = Box(parent, "ReasoningSlot", palette::SLOT_MAT);
    Node* node = mat->GetNode();
    RectTransform::Ensure(node)->sizeDelta = SLOT_SIZE;
    Label* hint = PaperText(node, "HintText", "放入线索", 26, palette::SLOT_LABEL, CENTER);
    Stretch(hint->GetNode(), {0, 0}, {1, 1});
    Label* text = PaperText(node, "ContentText", "", CARD_FONT, palette::INK, CENTER);
    Stretch(text->GetNode(), {0, 0}, {1, 1}, 16, 10, 16, 10);
    auto* slot = node->AddComponent<SlotUI>();
    slot->contentText = text;
    slot->backgroundImage = mat;
    slot->emptyHint = hint->GetNode();
    return node;
}

Node* BuildAnswer(Node* parent) {
    Button* button = ui::CreateButton(parent, "ReasoningAnswer", "", 32);
    Node* node = button->GetNode();
    RectTransform::Ensure(node)->sizeDelta = {QUESTION_WIDTH - 80, 88};
    if (auto* face = node->GetComponent<Image>()) {
        face->color = palette::UNTINTED;
        face->SetSprite("Arts/UI/EventPanel/option_face");
    }
    Label* text = node->GetComponentInChildren<Label>(true);
    text->color = palette::OPTION_TEXT;
    auto* answer = node->AddComponent<OptionButtonUI>();
    answer->textLabel = text;
    answer->button = button;
    return node;
}

// A tag pinned to the card's top-right corner: its position (0, 0) is the corner.
Node* BuildBadge(Node* parent, std::string name, std::string text, Color color) {
    Image* tag = Box(parent, std::move(name), color);
    Node* node = tag->GetNode();
    Place(node, {1, 0}, {0, 0}, {120, 52});
    RectTransform::Ensure(node)->pivot = {0.75f, 0.35f};
    tag->raycastTarget = false;
    Stretch(Text(node, "Text", std::move(text), 28, palette::PARCHMENT, CENTER)->GetNode(), {0, 0},
            {1, 1});
    return node;
}

// 离开 at the paper's top left; `offset` is where the paper starts in `parent`.
Button* LeaveButton(Node* parent, Vec2 offset) {
    Button* leave = InkButton(parent, "CloseButton", "离开", 32);
    Place(leave->GetNode(), {0, 0}, Vec2{24, HEADER_BUTTON_TOP} + offset, HEADER_BUTTON_SIZE_LEAVE);
    KeyShortcut::AddCancel(leave->GetNode());
    return leave;
}

void BuildQuestion(Node* paperFrame, PuzzleReasoningController* board) {
    // Over the whole board: while a question is asked, the cards and slots wait.
    Image* blocker = Box(paperFrame, "SelectionPanel", palette::CLEAR);
    Stretch(blocker->GetNode(), {0, 0}, {1, 1});
    Node* root = blocker->GetNode();
    // The question has no way out but an answer: Escape must not leave the board
    // hidden under it (unless it has no answers; see the leave button below).
    root->AddComponent<KeyBarrier>();

    Image* frame = Box(root, "SelectionContent", palette::FRAME);
    RectTransform* content = frame->Rect();
    content->SetAnchors({1, 0.5f}, {1, 0.5f});
    content->pivot = {1, 0.5f};
    content->sizeDelta = {QUESTION_WIDTH, FRAME_SIZE.y};
    Image* paper = Box(frame->GetNode(), "Paper", palette::PAPER);
    Stretch(paper->GetNode(), {0, 0}, {1, 1}, PAPER_INSET, PAPER_INSET, PAPER_INSET, PAPER_INSET);
    Node* p = paper->GetNode();

    Label* question = PaperText(p, "QuestionText", "", 40, palette::INK, TOP);
    Stretch(question->GetNode(), {0, 0}, {1, 0}, 40, 48, 40, -220);

    Node* options = ui::CreateRect(p, "OptionsContainer");
    Stretch(options, {0, 0}, {1, 1}, 40, 250, 40, 40);
    auto* list = options->AddComponent<VerticalLayoutGroup>();
    list->spacing = 18;
    list->childControlWidth = true;
    list->childControlHeight = true;
    list->childHeight = 88;
    options->AddComponent<ChoiceKeys>();  // 1 to 9 answer as a tap would

    Node* feedback = ui::CreateRect(p, "FeedbackPanel");
    Stretch(feedback, {0, 0}, {1, 1});
    Label* status = PaperText(feedback, "StatusText", "", 44, palette::ACCENT, CENTER);
    Stretch(status->GetNode(), {0, 0}, {1, 0}, 40, 60, 40, -140);
    Image* glow = Box(feedback, "SuccessDecoration", palette::ANSWER_GLOW);
    Place(glow->GetNode(), {0.5f, 0}, {0, 170}, CARD_SIZE + Vec2{60, 60});
    glow->raycastTarget = false;
    Node* display = ui::CreateRect(feedback, "DisplayNodeContainer");
    Place(display, {0.5f, 0}, {0, 200}, CARD_SIZE);
    Label* text = PaperText(feedback, "FeedbackText", "", 32, palette::INK, TOP);
    Stretch(text->GetNode(), {0, 0}, {1, 1}, 48, 420, 48, 150);
    Button* back = InkButton(feedback, "BackButton", "返回", 34);
    Place(back->GetNode(), {0.5f, 1}, {0, -40}, {260, 88});
    KeyShortcut::AddCancel(back->GetNode());

    // A question without answers lets the player leave by the board's 离开, which it
    // covers: this one stands on it, and takes Escape as that one does.
    Button* leave = LeaveButton(root, {PAPER_INSET, PAPER_INSET});
    leave->AddListener(*board, [board] { board->ClosePuzzle(); });
    leave->GetNode()->SetActive(false);

    board->selectionPanelRoot = root;
    board->selectionContent = content;
    board->selectionQuestionText = question;
    board->optionButtonTemplate = REASONING_ANSWER_TEMPLATE;
    board->optionsContainer = options;
    board->feedbackPanel = feedback;
    board->feedbackText = text;
    board->feedbackStatusText = status;
    board->feedbackBackButton = back;
    board->successDecoration = glow->GetNode();
    board->displayNodeContainer = display;
    board->selectionLeaveButton = leave;
}

Node* BuildPuzzleReasoning(Node* parent) {
    Node* panel = ui::CreateRect(parent, "PuzzleReasoning");
    // Wired before it wakes: the board binds its pieces when it wakes.
    panel->SetActive(false);
    RectTransform::Ensure(panel)->StretchToParent();
    panel->AddComponent<Image>()->color = palette::BACKDROP;
    auto* board = panel->AddComponent<PuzzleReasoningController>();

    Image* frame = Box(panel, "Frame", palette::FRAME);
    Place(frame->GetNode(), {0.5f, 0.5f}, {FRAME_SHIFT, 0}, FRAME_SIZE);
    Image* paper = Box(frame->GetNode(), "Paper", palette::PAPER);
    Stretch(paper->GetNode(), {0, 0}, {1, 1}, PAPER_INSET, PAPER_INSET, PAPER_INSET, PAPER_INSET);
    Node* p = paper->GetNode();

    // ---- Along the top: leave, the information list, the hint, HP
    Button* leave = LeaveButton(p, {0, 0});
    leave->AddListener(*board, [board] { board->ClosePuzzle(); });
    Button* view = InkButton(p, "ViewInfoButton", "查看信息", 32);
    Place(view->GetNode(), {0, 0}, {194, HEADER_BUTTON_TOP}, HEADER_BUTTON_SIZE_VIEW);
    // Over the view button, so the one place opens and closes the list.
    Button* closeInfo = InkButton(p, "CloseInfoButton", "收起信息", 32);
    Place(closeInfo->GetNode(), {0, 0}, {194, HEADER_BUTTON_TOP}, HEADER_BUTTON_SIZE_VIEW);
    if (auto* face = closeInfo->GetComponent<Image>()) face->color = palette::ACCENT;
    // Shown while the list is open over the board: Escape puts it away before leaving.
    KeyShortcut::AddCancel(closeInfo->GetNode());
    Label* hint =
        PaperText(p, "HintText", "点两条线索放进格子，再按“推理”。", 28, palette::SLOT_LABEL, LEFT);
    Place(hint->GetNode(), {0, 0}, {430, 22}, {580, 72});
    Label* hp = PaperText(p, "HpText", "", 40, palette::INK, 5);
    Place(hp->GetNode(), {1, 0}, {-32, 24}, {360, 60});
    Label* damage = PaperText(p, "DamagePopup", "", 40, palette::DAMAGE_RED, 5);
    Place(damage->GetNode(), {1, 0}, {-32, 24}, {360, 60});
    damage->SetAlpha(0);

    // ---- The board and the slots
    // Four rows of cards show at once; a group with more scrolls within the board.  The
    // board's clip reaches a little above and right of the cards, where their badges
    // stand out over their corners, and the indicator runs in that right margin.
    ScrollView* boardScroll = ScrollView::Create(p, "Board", palette::CLUE_CARD_EDGE);
    Place(boardScroll->GetNode(), {0, 0}, {BOARD_LEFT, BOARD_TOP - BADGE_REACH.y},
          BOARD_SIZE + BADGE_REACH);
    boardScroll->indicatorInset = (BADGE_REACH.x - ScrollView::INDICATOR_WIDTH) / 2;
    Node* cards = boardScroll->content->GetNode();
    cards->SetName("NodesContainer");
    auto* grid = cards->AddComponent<GridLayoutGroup>();
    grid->padding.top = BADGE_REACH.y;
    grid->cellSize = CARD_SIZE;
    grid->spacing = CARD_SPACING;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = CARD_COLUMNS;

    Node* slotA = Templates::Instantiate(REASONING_SLOT_TEMPLATE, p);
    slotA->SetName("SlotA");
    Place(slotA, {0, 0}, {BOARD_LEFT, SLOTS_TOP}, SLOT_SIZE);
    Label* plus = PaperText(p, "Plus", "＋", 56, palette::FRAME, CENTER);
    Place(plus->GetNode(), {0, 0}, {BOARD_LEFT + SLOT_SIZE.x, SLOTS_TOP}, {50, SLOT_SIZE.y});
    Node* slotB = Templates::Instantiate(REASONING_SLOT_TEMPLATE, p);
    slotB->SetName("SlotB");
    Place(slotB, {0, 0}, {BOARD_LEFT + SLOT_SIZE.x + 50, SLOTS_TOP}, SLOT_SIZE);
    Button* combine = InkButton(p, "CombineButton", "推理", 44);
    Place(combine->GetNode(), {0, 0}, {COMBINE_LEFT, SLOTS_TOP}, COMBINE_SIZE);

    // ---- The note on the right, under where the question slides in
    Image* rule = Box(p, "Rule", palette::CLUE_CARD_EDGE);
    Stretch(rule->GetNode(), {0, 0}, {0, 1}, RULE_LEFT, 110, -(RULE_LEFT + RULE_WIDTH), 24);
    rule->raycastTarget = false;
    Label* note = PaperText(p, "NoteText",
                            "两条线索说的若是同一件事，\n就能推出新的线索。\n\n"
                            "推不出来的组合会耗费心力。\n\n"
                            "格子里的线索，再点一下就会放回去。",
                            32, palette::SLOT_LABEL, TOP);
    Stretch(note->GetNode(), {0, 0}, {1, 1}, 1060, 150, 60, 60);

    BuildQuestion(frame->GetNode(), board);

    board->nodesContainer = cards;
    board->cardTemplate = REASONING_CARD_TEMPLATE;
    board->slotA = slotA->GetComponent<SlotUI>();
    board->slotB = slotB->GetComponent<SlotUI>();
    board->combineButton = combine;
    board->characterHpText = hp;
    board->successBadgeTemplate = REASONING_SUCCESS_BADGE;
    board->rejectionBadgeTemplate = REASONING_REJECT_BADGE;
    board->successClip = "Audio/SFX/成功";
    board->failureClip = "Audio/SFX/失败";
    board->damagePopupText = damage;
    board->viewInfoButton = view;
    board->closeInfoButton = closeInfo;
    panel->SetActive(true);
    return panel;
}

}  // namespace

void RegisterReasoningTemplates() {
    Templates::Register(REASONING_CARD_TEMPLATE, BuildCard);
    Templates::Register(REASONING_SLOT_TEMPLATE, BuildSlot);
    Templates::Register(REASONING_ANSWER_TEMPLATE, BuildAnswer);
    Templates::Register(REASONING_SUCCESS_BADGE, [](Node* parent) {
        return BuildBadge(parent, "SuccessBadge", "新", palette::BADGE_NEW);
    });
    Templates::Register(REASONING_REJECT_BADGE, [](Node* parent) {
        return BuildBadge(parent, "RejectBadge", "不成立", palette::BADGE_REJECTED);
    });
    Templates::Register(PUZZLE_REASONING_TEMPLATE, BuildPuzzleReasoning);
}

}  // namespace lantern
