/*
 * Carries out the one-view choice by telling the three spawners directly to hide and deselect. No
 * field here records which view is open: IsOpen asks the spawners each time, so a view opened or
 * closed by its own manager is still seen. Opened clears the other two views and leaves the
 * reported one to its manager, CloseViews clears all three, and Update polls the answer for the
 * close button.
 */
#include "game/party/bottom_menu.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/return_button_handler.h"
#include "game/party/tool_spawner.h"

namespace lantern {

// Opened(Tools) runs the first and third blocks and leaves the tools alone. The shared buttons are
// not refreshed here; that takes a separate ViewChanged.
void BottomMenu::Opened(BottomView view) {
    if (view != BottomView::Characters && characters) {
        characters->DestroyCharacterDetailPanel();
        characters->HideCharacterList();
        characters->SetButtonSelected(false);
    }
    if (view != BottomView::Tools && tools) {
        tools->HideToolList();
        tools->SetButtonSelected(false);
    }
    if (view != BottomView::Infos && infos) {
        infos->HideInfoList();
        infos->SetButtonSelected(false);
    }
}

void BottomMenu::ViewChanged() {
    if (buttons) buttons->RefreshVisibility();
}

bool BottomMenu::IsOpen(BottomView view) const {
    switch (view) {
        case BottomView::Characters:
            // Either one is enough: a detail panel whose list is hidden still counts as an open
            // view.
            return characters && (characters->IsDetailPanelOpen() || characters->IsListActive());
        case BottomView::Tools:
            return tools && tools->IsListActive();
        case BottomView::Infos:
            return infos && infos->IsListContainerActive();
    }
    return false;
}

bool BottomMenu::IsAnyOpen() const {
    return IsOpen(BottomView::Characters) || IsOpen(BottomView::Tools) || IsOpen(BottomView::Infos);
}

void BottomMenu::CloseViews() {
    if (characters) {
        characters->DestroyCharacterDetailPanel();
        characters->HideCharacterList();
        characters->SetButtonSelected(false);
    }
    if (tools) {
        tools->HideToolList();
        tools->SetButtonSelected(false);
    }
    if (infos) {
        // Back to the parent list first: the return button of a child list would stay
        // on the bar with nothing to return to.
        infos->GoBackToParentList();
        infos->HideInfoList();
        infos->SetButtonSelected(false);
    }
    // Comes after all the hiding, so the shared buttons are judged by the closed views.
    ViewChanged();
}

void BottomMenu::Start() {
    Ref<BottomMenu> self = this;
    if (Button* close = closeButton.Get()) {
        close->AddListener(*this, [self] {
            if (self) self->CloseViews();
        });
    }
    // Sets the close button at once instead of leaving the template's state until the next Update.
    Update();
}

void BottomMenu::Update() {
    if (Button* close = closeButton.Get()) close->GetNode()->SetActive(IsAnyOpen());
}

}  // namespace lantern
