// The information view of the bottom menu: the paged parent list, the child lists,
// the full-screen picture and the diary book.
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/palette.h"
#include "game/party/bottom_menu.h"
#include "game/party/info_spawner.h"
#include "game/party/paging.h"
#include "game/party/ui_lookup.h"

namespace lantern {
namespace {

Label* FirstLabel(Node* cell) {
    return cell ? cell->GetComponentInChildren<Label>(true) : nullptr;
}

// Does nothing when the template lacks the named child or its label, so a cell template may leave
// out either text.
void SetChildLabel(Node* cell, std::string_view child, const std::string& text) {
    if (Node* node = FindDescendant(cell, child)) {
        if (auto* label = node->GetComponent<Label>()) label->SetText(text);
    }
}

}  // namespace

void InfoSpawner::ShowInfoList(std::optional<int32_t> page) {
    currentParentPage_ = page.value_or(0);
    ReportViewOpened(GetNode(), BottomView::Infos);
    // RefreshList picks the level to build from currentParentId_, so it must be empty before the
    // refresh for the parent list to appear.
    currentParentId_.reset();
    if (infoPanelRoot) infoPanelRoot->SetActive(true);
    RefreshList();
    ScrollView::ScrollToTopOf(listContainer.Get());
    SetButtonSelected(true);
    CloseDiary();
    // The badges were drawn by the refresh above; only now do the flags go.
    ClearNewInfoFlags();
}

void InfoSpawner::HideInfoList() {
    if (infoPanelRoot) infoPanelRoot->SetActive(false);
    // Without mainUiParent the diary is a sibling of the root panel, so hiding the root would not
    // hide it.
    CloseDiary();
}

void InfoSpawner::RefreshList() {
    Node* container = listContainer.Get();
    if (!container) {
        Log::Error("信息列表容器未赋值！");
        return;
    }
    // Both builders only append to the container, so without this the old cells would stay above
    // the new ones.
    DestroyChildren(container);
    if (currentParentId_) {
        BuildChildList(container, *currentParentId_);
    } else {
        BuildParentList(container);
    }
}

void InfoSpawner::BuildParentList(Node* container) {
    const std::vector<std::string> parents = GetParentIdsFromOwned();
    if (parents.empty()) {
        ShowEmptyState(container, "暂无信息");
    } else {
        // On page 1 with 6 parents, first is 4 and last is min(8, 6) = 6, so the entries at
        // indexes 4 and 5 are shown. ShowInfoList accepts any page number, so the product is taken
        // in 64 bits, and a page outside the range simply gives no cells.
        const int64_t first = static_cast<int64_t>(currentParentPage_) * PARENTS_PER_PAGE;
        const int64_t last = std::min<int64_t>(first + PARENTS_PER_PAGE, std::ssize(parents));
        for (int64_t i = std::max<int64_t>(first, 0); i < last; ++i) {
            const InfoItem* row = GetInfoData(parents[static_cast<std::size_t>(i)]);
            if (!row) continue;
            Node* cell = Templates::Instantiate(parentCellTemplate, container);
            if (!cell) continue;
            SetChildLabel(cell, "TitleText", row->name);
            // Building a cell may draw the clue's number: a description with "{4}" gets one from
            // 1000 to 9999 the first time, which also renews the save stamp.
            SetChildLabel(cell, "DescriptionText", ReplaceRandomNumbers(row->description, row->id));
            if (Node* badge = FindDescendant(cell, "NewBadge"))
                badge->SetActive(IsNewParent(row->id));
            auto* button = cell->GetComponentInChildren<Button>(true);
            if (!button) {
                Log::Error("父信息预制体必须包含一个 Button 作为‘更多’按钮");
                continue;
            }
            auto* image = button->GetComponent<Image>();
            if (row->category == "Newspaper" || row->category == "Diary") {
                if (image && !newspaperButtonSprite.empty())
                    image->SetSprite(newspaperButtonSprite);
            } else if (row->category == "More") {
                if (image && !moreButtonSprite.empty()) image->SetSprite(moreButtonSprite);
            } else if (row->category == "Random") {
                button->GetNode()->SetActive(false);
            }
            button->RemoveAllListeners();
            // This test must follow the category branches, since the "Random" branch has just
            // switched its button off and such a cell gets no listener.
            if (button->GetNode()->ActiveSelf()) {
                Ref<InfoSpawner> self(this);
                // The id is copied into the listener instead of the row pointer, because the row
                // belongs to a table that SetInfoTable can replace.
                button->AddListener([self, id = row->id] {
                    if (self) self->OnParentMoreClicked(id);
                });
            }
        }
    }
    ReportViewChanged(GetNode());
}

// Walks the whole table rather than the owned ids, so children not yet found also get a locked
// cell. The cells come in table order and are not paged.
void InfoSpawner::BuildChildList(Node* container, const std::string& parentId) {
    bool any = false;
    for (const InfoItem& row : model_.GetAllInfos()) {
        if (row.parentId != parentId) continue;
        any = true;
        Node* cell = nullptr;
        if (!HasOwnedSubInfo(row.id)) {
            const bool placeholder =
                !unownedPlaceholderTemplate.empty() && Templates::Has(unownedPlaceholderTemplate);
            cell = Templates::Instantiate(
                placeholder ? unownedPlaceholderTemplate : childCellTemplate, container);
            if (!cell) continue;
            if (!placeholder) {
                if (Label* label = FirstLabel(cell)) {
                    label->SetText("???");
                } else {
                    Log::Warning("预制体中没有找到 Text 组件");
                }
            }
            if (auto* button = cell->GetComponentInChildren<Button>(true)) {
                button->SetInteractable(false);
            }
            continue;
        }
        // All three conditions must hold; otherwise the item gets the plain cell and only its text
        // is shown.
        const bool withPicture = !row.image.empty() && !childWithPictureTemplate.empty() &&
                                 Templates::Has(childWithPictureTemplate);
        cell = Templates::Instantiate(withPicture ? childWithPictureTemplate : childCellTemplate,
                                      container);
        if (!cell) continue;
        if (Label* label = FirstLabel(cell)) {
            label->SetText(ReplaceRandomNumbers(row.description, row.id));
        } else {
            Log::Warning("预制体中没有找到 Text 组件");
        }
        if (!withPicture) continue;
        Node* pictureNode = FindDescendant(cell, "PictureImage");
        // A child named PictureImage takes precedence, and the first Image found in the cell
        // serves only when there is no such child.
        auto* picture = pictureNode ? pictureNode->GetComponent<Image>()
                                    : cell->GetComponentInChildren<Image>(true);
        const std::string path = INFO_PICTURE_FOLDER + row.image;
        if (!Resources::FindPicture(path)) {
            Log::Warning("未找到信息图片：" + path);
            // Cleared so that the cell does not go on showing whatever picture its template came
            // with.
            if (picture) picture->SetSprite({});
        } else if (picture) {
            picture->SetSprite(path);
        }
    }
    // Depends on rows in the table, not on ownership: a parent whose children are all unowned
    // shows locked cells, not this message.
    if (!any) ShowEmptyState(container, "该信息下没有子信息");
}

void InfoSpawner::ShowEmptyState(Node* container, const std::string& message) {
    if (!emptyStateTemplate.empty() && Templates::Has(emptyStateTemplate)) {
        // A configured template brings its own content, and the message is used only by the label
        // built below. Either way the node hangs in the container, so the next RefreshList removes
        // it.
        Templates::Instantiate(emptyStateTemplate, container);
        return;
    }
    Node* node = container->AddChild("EmptyStateText");
    auto* rect = RectTransform::Ensure(node);
    rect->sizeDelta = {200, 50};
    auto* label = node->AddComponent<Label>();
    label->SetText(message);
    label->alignment = TextAlignment::Center;
    label->color = palette::HINT_GREY;
}

void InfoSpawner::OnParentMoreClicked(const std::string& parentId) {
    const InfoItem* row = GetInfoData(parentId);
    if (!row) return;
    if (row->category == "Newspaper") {
        ShowInfoImage(row->image);
    } else if (row->category == "Diary") {
        // "Newspaper" and "Diary" open on top and leave currentParentId_ alone, so the parent list
        // stays the current level. Any other category except "Random" is treated like "More" and
        // opens its children.
        OpenDiary(*row);
    } else if (row->category != "Random") {
        // Copied before the refresh, because RefreshList destroys the cell whose listener supplied
        // parentId.
        currentParentId_ = parentId;
        RefreshList();
        ScrollView::ScrollToTopOf(listContainer.Get());
        // BuildChildList does not report the change itself, as BuildParentList does, so it is
        // reported here.
        ReportViewChanged(GetNode());
    }
}

// Returns false when the parent list is already the current level, so the caller can tell that
// nothing was left. currentParentPage_ is not touched, so the player returns to the page the child
// list was opened from.
bool InfoSpawner::GoBackToParentList() {
    if (!currentParentId_) return false;
    currentParentId_.reset();
    RefreshList();
    ScrollView::ScrollToTopOf(listContainer.Get());
    ReportViewChanged(GetNode());
    CloseDiary();
    return true;
}

void InfoSpawner::PageLeft() {
    if (!IsParentListActive() || GetParentIdsFromOwned().empty()) return;
    // From page 0 the target handed to WrapPage is -1; the page count goes with it so that the
    // result can be fitted to the existing pages. The widening keeps the step itself from
    // overflowing.
    currentParentPage_ = WrapPage(static_cast<int64_t>(currentParentPage_) - 1, TotalParentPages());
    RefreshList();
    ScrollView::ScrollToTopOf(listContainer.Get());
}

void InfoSpawner::PageRight() {
    if (!IsParentListActive() || GetParentIdsFromOwned().empty()) return;
    currentParentPage_ = WrapPage(static_cast<int64_t>(currentParentPage_) + 1, TotalParentPages());
    RefreshList();
    ScrollView::ScrollToTopOf(listContainer.Get());
}

// ---- Pictures and diaries

Node* InfoSpawner::PanelParent() const {
    if (mainUiParent) return mainUiParent.Get();
    // The root's parent is used rather than the root, so a picture or diary does not become part
    // of the list panel.
    return infoPanelRoot ? infoPanelRoot->Parent() : nullptr;
}

void InfoSpawner::ShowInfoImage(const std::string& pictureName) {
    if (pictureName.empty()) {
        Log::Warning("信息图片名称为空，无法加载");
        return;
    }
    // Closed before the checks below, so a failed opening leaves no panel at all, whereas an empty
    // name returns earlier and keeps the present one.
    CloseImageDisplayPanel();
    const std::string path = INFO_PICTURE_FOLDER + pictureName;
    const bool found = Resources::FindPicture(path).has_value();
    if (!found) Log::Warning("未找到图片资源：" + path);
    if (!Templates::Has(imagePanelTemplate)) {
        Log::Error("大图展示面板预制体未赋值！");
        return;
    }
    Node* parent = PanelParent();
    if (!parent) {
        Log::Error("无法确定大图面板的父节点");
        return;
    }
    Node* panel = Templates::Instantiate(imagePanelTemplate, parent);
    if (!panel) return;
    panel->SetAsLastSibling();
    Node* display = FindDescendant(panel, "DisplayImage");
    auto* image = display ? display->GetComponent<Image>() : nullptr;
    if (!image) {
        Log::Warning("大图面板预制体中未找到 DisplayImage 子物体或其上没有 Image 组件！");
    } else {
        // A missing picture still opens the panel, with an empty sprite, and the close button is
        // wired up as usual.
        image->SetSprite(found ? path : std::string());
    }
    if (auto* close = panel->GetComponentInChildren<Button>(true)) {
        Ref<InfoSpawner> self(this);
        close->AddListener([self] {
            if (self) self->CloseImageDisplayPanel();
        });
    } else {
        Log::Warning("大图面板预制体中未找到关闭按钮！");
    }
    currentImagePanel_ = panel;
}

void InfoSpawner::CloseImageDisplayPanel() {
    if (currentImagePanel_) currentImagePanel_->Destroy();
    // Emptying the reference makes CurrentImagePanel() answer null at once, however long the node
    // itself takes to go. Calling this with no panel open does nothing.
    currentImagePanel_.Reset();
}

void InfoSpawner::OpenDiary(const InfoItem& row) {
    CloseDiary();
    Node* parent = PanelParent();
    if (!parent) {
        Log::Error("日记实例化失败：未设置 mainCanvasTransform 且 infoPanelRoot 无父级");
        return;
    }
    // A diary is a template of its own, found by the row's id; the row's image field plays no
    // part.
    const std::string path = INFO_PICTURE_FOLDER + row.id;
    if (!Templates::Has(path)) {
        Log::Error("未找到日记预制体：" + path);
        return;
    }
    currentDiaryInstance_ = Templates::Instantiate(path, parent);
}

void InfoSpawner::CloseDiary() {
    if (currentDiaryInstance_) currentDiaryInstance_->Destroy();
    currentDiaryInstance_.Reset();
}

// ---- Shared panel

void InfoSpawner::BringToFront() {
    if (!sharedPanelRoot) {
        Log::Warning("InfoSpawner 未设置 sharedPanelRoot");
        return;
    }
    // Only the first call records the position. If the panel sits at index 2 and is brought
    // forward twice, the second call would otherwise record the front position and the 2 would be
    // lost.
    if (!hasRecordedSibling_) {
        recordedSiblingIndex_ = sharedPanelRoot->SiblingIndex();
        hasRecordedSibling_ = true;
    }
    sharedPanelRoot->SetActive(true);
    sharedPanelRoot->SetAsLastSibling();
}

void InfoSpawner::RestoreSharedPanelPosition() {
    if (!sharedPanelRoot || !hasRecordedSibling_) return;
    sharedPanelRoot->SetSiblingIndex(recordedSiblingIndex_);
    // Clearing the flag makes a second restore do nothing and lets the next BringToFront record a
    // fresh position. The panel is moved back but not deactivated.
    hasRecordedSibling_ = false;
    recordedSiblingIndex_ = -1;
}

}  // namespace lantern
