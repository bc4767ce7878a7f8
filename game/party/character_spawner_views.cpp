// The character side of the bottom menu: the detail panel of one member and the grid
// list of the team's headshots.
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/party/bottom_menu.h"
#include "game/party/character_main_panel.h"
#include "game/party/character_spawner.h"
#include "game/party/ui_lookup.h"

namespace lantern {

// The party itself was set up by the game's start (a new game or a restored save)
// before this first frame; the views only show it.
void CharacterSpawner::Start() {
    // Pressing the button with the protagonist's panel open tries to close the bottom views. In
    // the other cases, with no panel or another member shown, it opens the protagonist's panel;
    // CloseBottomViews is not even called then, because the test stops at atStart.
    Ref<CharacterSpawner> self(this);
    if (!characterButton.Bind([self] {
            if (!self) return;
            const CharacterMainPanel* shown = self->DetailPanel();
            const bool atStart = shown && shown->currentCharacterName == MainCharacterName;
            if (!atStart || !CloseBottomViews(self->GetNode()))
                self->ShowCharacterDetail(MainCharacterName);
        })) {
        Log::Error("人物按钮未赋值！");
    }
    HideCharacterList();
    // Must come before ShowCharacterDetail, which marks the button as selected: later, the picture
    // remembered as normal could be the selected one.
    characterButton.RememberNormalSprite();
    ShowCharacterDetail(MainCharacterName);
}

// Builds a new panel each time instead of refilling the open one. The old panel goes before the
// name is looked up, so an unknown name leaves no panel open and returns null.
CharacterMainPanel* CharacterSpawner::ShowCharacterDetail(std::string_view name) {
    ReportViewOpened(GetNode(), BottomView::Characters);
    HideCharacterList();
    if (detailPanel_) {
        detailPanel_->GetNode()->Destroy();
        // Emptied by hand, so that IsDetailPanelOpen is false at once.
        detailPanel_.Reset();
    }
    const CharacterData* row = GetCharacterData(name);
    if (!row) {
        Log::Warning("角色 " + std::string(name) + " 不存在，无法打开详细面板");
        return nullptr;
    }
    // Gives -1 for a character outside the team; his panel still opens, but the previous and next
    // steps then do nothing.
    currentDisplayIndex_ = TeamIndexOf(name);
    CharacterMainPanel* panel = CreateDetailPanel(*row);
    ReportViewChanged(GetNode());
    SetButtonSelected(true);
    // Opening the panel counts as having seen the new members.
    ClearNewCharacterFlags();
    return panel;
}

// Both callers set currentDisplayIndex_ first, so the panel can already ask for its place in the
// team. On failure detailPanel_ stays empty and null is returned.
CharacterMainPanel* CharacterSpawner::CreateDetailPanel(const CharacterData& data) {
    Node* node = Templates::Instantiate(detailPanelTemplate, GetNode());
    if (!node) {
        Log::Error("人物详情面板预制体未赋值：" + detailPanelTemplate);
        return nullptr;
    }
    auto* panel = node->GetComponent<CharacterMainPanel>();
    if (!panel) {
        Log::Error("人物详情面板缺少 CharacterMainPanel");
        node->Destroy();
        return nullptr;
    }
    detailPanel_ = panel;
    // Set before Init, so that the panel can reach the party while it fills itself.
    panel->spawner = this;
    panel->Init(data);
    return panel;
}

bool CharacterSpawner::IsDetailPanelOpen() const {
    return static_cast<bool>(detailPanel_);
}

CharacterMainPanel* CharacterSpawner::DetailPanel() const {
    return detailPanel_.Get();
}

void CharacterSpawner::ShowCharacterList() {
    DestroyCharacterDetailPanel();
    if (characterListContainer) characterListContainer->SetActive(true);
    SpawnCharacterExcel();
    // Done after the cells are made, so that the scroll position applies to the new content.
    ScrollView::ScrollToTopOf(characterCellParent.Get());
    ReportViewOpened(GetNode(), BottomView::Characters);
    SetButtonSelected(true);
    ReportViewChanged(GetNode());
    ClearNewCharacterFlags();
}

void CharacterSpawner::HideCharacterList() {
    if (characterListContainer) characterListContainer->SetActive(false);
}

// A list switched on under a hidden parent counts as not shown. RebuildListIfShown then skips it,
// which loses nothing, since ShowCharacterList builds the cells anew anyway.
bool CharacterSpawner::IsListActive() const {
    return characterListContainer && characterListContainer->ActiveInHierarchy();
}

void CharacterSpawner::RebuildListIfShown() {
    if (IsListActive()) SpawnCharacterExcel();
}

// Makes one cell for each team member who has a table row, in team order. A cell whose picture is
// missing is still made and can be clicked.
void CharacterSpawner::SpawnCharacterExcel() {
    Node* container =
        characterCellParent ? characterCellParent.Get() : characterListContainer.Get();
    if (!container) {
        Log::Error("人物列表容器未赋值！");
        return;
    }
    // Clears the earlier cells first; without this, a rebuild would add the whole team a second
    // time.
    DestroyChildren(container);
    Ref<CharacterSpawner> self(this);
    for (const std::string& name : model_.GetTeamMembers()) {
        const CharacterData* row = GetCharacterData(name);
        if (!row) {
            Log::Warning("角色 " + name + " 的数据不存在，跳过");
            continue;
        }
        Node* cell = Templates::Instantiate(gridCellTemplate, container);
        if (!cell) continue;
        auto* image = cell->GetComponent<Image>();
        if (!image) image = cell->GetComponentInChildren<Image>(true);
        if (!image) {
            Log::Warning("头像预制体没有 Image 组件，无法显示头像");
        } else if (row->portrait.empty()) {
            Log::Warning("角色 " + name + " 的头像图片为空，无法显示");
        } else {
            image->SetSprite(row->portrait);
        }
        auto* button = cell->GetComponent<Button>();
        if (!button) button = cell->AddComponent<Button>();
        // Drops listeners the cell may already carry, so that a click opens one panel.
        button->RemoveAllListeners();
        Ref<Node> cellRef(cell);
        // The name is copied into the listener, since the loop variable refers into the team list,
        // which can change before the click.
        button->AddListener([self, cellRef, name] {
            if (self) self->OnCharacterGridClicked(cellRef.Get(), name);
        });
    }
}

// Swaps the list for the detail panel. Unlike ShowCharacterDetail it neither selects the button
// nor clears the new-member flags, as ShowCharacterList did both when the list opened.
void CharacterSpawner::OnCharacterGridClicked(Node* /*cell*/, const std::string& name) {
    HideCharacterList();
    if (detailPanel_) {
        detailPanel_->GetNode()->Destroy();
        detailPanel_.Reset();
    }
    const CharacterData* row = GetCharacterData(name);
    if (!row) return;
    currentDisplayIndex_ = TeamIndexOf(name);
    CreateDetailPanel(*row);
    ReportViewChanged(GetNode());
}

// Steps back with wrap-around: in a team of three, 2 goes to 1 and 0 goes to 2. Index -1 means
// there is no team position to step from.
void CharacterSpawner::SwitchToPrevCharacter() {
    const int size = static_cast<int>(model_.GetTeamMembers().size());
    if (currentDisplayIndex_ == -1 || size == 0) return;
    currentDisplayIndex_ = currentDisplayIndex_ <= 0 ? size - 1 : currentDisplayIndex_ - 1;
    UpdateCurrentPanelCharacter();
}

void CharacterSpawner::SwitchToNextCharacter() {
    const int size = static_cast<int>(model_.GetTeamMembers().size());
    if (currentDisplayIndex_ == -1 || size == 0) return;
    // The last place wraps to the first: with three members, 2 + 1 >= 3 gives 0. A team of one
    // stays at 0.
    currentDisplayIndex_ = currentDisplayIndex_ + 1 >= size ? 0 : currentDisplayIndex_ + 1;
    UpdateCurrentPanelCharacter();
}

void CharacterSpawner::UpdateCurrentPanelCharacter() {
    RefreshShownMember();
}

// Returns false when there was no panel to close, and then reports no view change.
bool CharacterSpawner::DestroyCharacterDetailPanel() {
    if (!detailPanel_) return false;
    detailPanel_->GetNode()->Destroy();
    detailPanel_.Reset();
    currentDisplayIndex_ = -1;
    ReportViewChanged(GetNode());
    return true;
}

bool CharacterSpawner::CloseDetailAndReturnToList() {
    if (!detailPanel_) return false;
    // Taken down here and not through DestroyCharacterDetailPanel, so that the view change is
    // reported once, by ShowCharacterList, when the list is already up.
    detailPanel_->GetNode()->Destroy();
    detailPanel_.Reset();
    currentDisplayIndex_ = -1;
    ShowCharacterList();
    return true;
}

void CharacterSpawner::SetButtonSelected(bool selected) {
    characterButton.SetSelected(selected);
}

}  // namespace lantern
