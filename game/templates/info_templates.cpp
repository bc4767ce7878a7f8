// The cells of the information view, the full-screen picture and the diary books.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/text_height_fitter.h"
#include "game/core/palette.h"
#include "game/party/diary_book.h"
#include "game/story/info_data.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/party_templates.h"

namespace lantern {
namespace {

using namespace layout;

// Text casts these numbers straight to TextAlignment, so they have to stay equal to that enum's
// own values.
constexpr int LEFT = 3, CENTER = 4;
constexpr Vec2 CELL_SIZE{760, 196};

// The texts stop 200 units short of the right edge to leave the button its column. The button is
// 150 wide and 24 in from the edge, so it takes 174 of them and a gap of 26 remains. Widening the
// button means raising both right insets.
Node* BuildParentCell(Node* parent) {
    Node* node = Box(parent, "InfoParentCell", palette::CARD)->GetNode();
    Place(node, {0, 0}, {0, 0}, CELL_SIZE);
    Label* title = Text(node, "TitleText", "", 36, palette::PARCHMENT, LEFT);
    // Both anchors lie on the top edge, so the height comes from the insets alone: -(14 - 62) =
    // 48, a strip from 14 to 62 below the top. It stays there when the cell grows.
    Stretch(title->GetNode(), {0, 0}, {1, 0}, 24, 14, 200, -62);
    Label* description = Text(node, "DescriptionText", "", ReadingTextSize(28), palette::MUTED);
    // The insets above and below, 70 and 14, are the padding handed to the fitter just after.
    // Changing one without the other would clip a long summary or leave a blank band.
    Stretch(description->GetNode(), {0, 0}, {1, 1}, 24, 70, 200, 14);
    // At the larger 字号 a summary may take a line more: the entry grows with it.
    GrowWithText(node, description, CELL_SIZE.y, 70 + 14);
    Button* more = TextButton(node, "MoreButton", "查看", 30);
    Place(more->GetNode(), {1, 0.5f}, {-24, 0}, {150, 88});
    Node* badge = Box(node, "NewBadge", palette::RED_DOT)->GetNode();
    Place(badge, {1, 0}, {-8, 8}, {64, 36});
    Stretch(Text(badge, "BadgeText", "新", 26, palette::PARCHMENT, CENTER)->GetNode(), {0, 0},
            {1, 1});
    // Hiding the node hides the label in it too, so a new cell shows no badge until something
    // activates it.
    badge->SetActive(false);
    return node;
}

// The first label is the description the view fills in.
Node* BuildChildCell(Node* parent) {
    // The cell stays 150 tall while the text needs no more than 106, since the padding of 44 is
    // the two insets of 16 plus 12 spare. Beyond that it grows with the text.
    Node* node = Box(parent, "InfoChildCell", palette::CARD)->GetNode();
    Place(node, {0, 0}, {0, 0}, {CELL_SIZE.x, 150});
    Label* text = Text(node, "Text", "", ReadingTextSize(28), palette::PARCHMENT);
    Stretch(text->GetNode(), {0, 0}, {1, 1}, 24, 16, 24, 16);
    GrowWithText(node, text, 150, 16 + 16 + 12);
    return node;
}

Node* BuildChildPictureCell(Node* parent) {
    Node* node = Box(parent, "InfoChildPictureCell", palette::CARD)->GetNode();
    Place(node, {0, 0}, {0, 0}, {CELL_SIZE.x, 260});
    Label* text = Text(node, "Text", "", ReadingTextSize(28), palette::PARCHMENT);
    // The left inset of 300 clears the picture, which ends at 16 + 260 = 276, and leaves 24
    // between them.
    Stretch(text->GetNode(), {0, 0}, {1, 1}, 300, 16, 24, 16);
    GrowWithText(node, text, 260, 16 + 16 + 12);
    Image* picture = Box(node, "PictureImage", palette::UNTINTED);
    picture->preserveAspect = true;
    // Anchored to the middle of the left edge, the picture stays centred as a long text makes the
    // cell taller. At the least height of 260 its 228 units leave 16 above and below.
    Place(picture->GetNode(), {0, 0.5f}, {16, 0}, {260, 228});
    return node;
}

Node* BuildUnownedCell(Node* parent) {
    Node* node = Box(parent, "InfoUnownedCell", {0.19f, 0.17f, 0.15f, 0.75f})->GetNode();
    Place(node, {0, 0}, {0, 0}, {CELL_SIZE.x, 150});
    Label* text = Text(node, "Text", "???", 40, palette::MUTED, CENTER);
    Stretch(text->GetNode(), {0, 0}, {1, 1});
    auto* button = node->AddComponent<Button>();
    // The cell carries a Button on its own node like a pressable row, but one that takes no press.
    button->interactable = false;
    return node;
}

// Covers the screen; the close button must be the first button of the tree.
Node* BuildImagePanel(Node* parent) {
    Image* shade = Box(parent, "InfoImagePanel", {0, 0, 0, 0.88f});
    Node* node = shade->GetNode();
    Stretch(node, {0, 0}, {1, 1});
    Button* close = TextButton(node, "CloseButton", "关闭", 32);
    KeyShortcut::AddCancel(close->GetNode());
    Place(close->GetNode(), {1, 0}, {-32, 32}, {160, 88});
    Image* display = Box(node, "DisplayImage", palette::UNTINTED);
    display->preserveAspect = true;
    // The picture's area starts 120 in from the right and 60 down, so it overlaps the close
    // button, which spans 32 to 192 in and 32 to 120 down. Without this the picture could take
    // taps meant for the button.
    display->raycastTarget = false;
    Stretch(display->GetNode(), {0, 0}, {1, 1}, 120, 60, 120, 60);
    return node;
}

// A diary's pages are the pictures "Arts/Info/<id>/page01", "page02", … in order.
std::vector<std::string> DiaryPages(const std::string& id) {
    std::vector<std::string> pages;
    // Numbering starts at 1 and stops at 99, the last number that fits the two-digit file name.
    for (int n = 1; n < 100; ++n) {
        std::string path = FormatText("{0}{1}/page{2:02}", INFO_PICTURE_FOLDER, id, n);
        // The first missing number ends the book: with page01, page02 and page04 present, the
        // result holds two pages. A diary with no page01 gives an empty list.
        if (!Resources::FindPicture(path)) break;
        pages.push_back(std::move(path));
    }
    return pages;
}

Node* BuildDiaryBook(Node* parent, const std::string& id) {
    Image* shade = Box(parent, "DiaryBook", {0, 0, 0, 0.85f});
    Node* node = shade->GetNode();
    Stretch(node, {0, 0}, {1, 1});
    auto* book = node->AddComponent<DiaryBook>();
    // The pictures are looked up each time a book is built, not when its template is registered.
    book->pages = DiaryPages(id);
    Image* cover = Box(node, "Book", {0.36f, 0.22f, 0.12f, 1});
    // With both anchors at the centre, negative insets become the size: 1520 by 860, centred on
    // the screen whatever its width.
    Stretch(cover->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, -760, -430, -760, -430);
    book->leftPageImage = Box(cover->GetNode(), "LeftPage", palette::PARCHMENT);
    // The inner inset of 6 here and on the right page leaves a strip of cover 12 wide between the
    // pages, like a spine.
    Stretch(book->leftPageImage->GetNode(), {0, 0}, {0.5f, 1}, 24, 24, 6, 24);
    book->rightPageImage = Box(cover->GetNode(), "RightPage", palette::PARCHMENT);
    Stretch(book->rightPageImage->GetNode(), {0.5f, 0}, {1, 1}, 6, 24, 24, 24);
    book->closeButton = TextButton(node, "CloseButton", "关闭", 32);
    KeyShortcut::AddCancel(book->closeButton->GetNode());
    Place(book->closeButton->GetNode(), {1, 0}, {-32, 32}, {160, 88});
    // Angle brackets of the CJK punctuation block, which the cut-down fonts always hold
    // (geometric arrows such as U+25C0 they do not).
    book->leftButton = TextButton(node, "LeftButton", "〈", 48);
    // The arrow ends 114 from the screen's edge. On the 1920 reference the cover begins at 960 -
    // 760 = 200, so the two stay apart, but a much narrower canvas would bring them together.
    Place(book->leftButton->GetNode(), {0, 0.5f}, {24, 0}, {90, 140});
    book->rightButton = TextButton(node, "RightButton", "〉", 48);
    Place(book->rightButton->GetNode(), {1, 0.5f}, {-24, 0}, {90, 140});
    return node;
}

}  // namespace

// The table is read during this call, so it must be readable by then, and a diary row added
// afterwards gets no book until this runs again.
void RegisterInfoTemplates() {
    Templates::Register("Prefabs/InfoParentCell", BuildParentCell);
    Templates::Register("Prefabs/InfoChildCell", BuildChildCell);
    Templates::Register("Prefabs/InfoChildPictureCell", BuildChildPictureCell);
    Templates::Register("Prefabs/InfoUnownedCell", BuildUnownedCell);
    Templates::Register("Prefabs/InfoImagePanel", BuildImagePanel);
    Templates::Register(INFO_LIST_EMPTY_TEMPLATE,
                        [](Node* parent) { return EmptyListNote(parent, "还没有打听到什么"); });
    // The information spawner reads the table again and reports what is wrong with it.
    for (const InfoItem& row : ReadInfoTable()) {
        if (row.category != "Diary") continue;
        // The template path is the diary's picture folder without a page name, the same stem
        // DiaryPages builds on. The id is captured by copy because the builder runs long after the
        // loop's row reference has ended.
        Templates::Register(INFO_PICTURE_FOLDER + row.id,
                            [id = row.id](Node* parent) { return BuildDiaryBook(parent, id); });
    }
}

}  // namespace lantern
