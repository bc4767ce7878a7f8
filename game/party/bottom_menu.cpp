/*
 * Keeps the character, tool and information views exclusive by closing the two that were not just
 * opened, and passes view changes on to the shared buttons.
 */
#include "game/party/bottom_menu.h"

#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/return_button_handler.h"
#include "game/party/tool_spawner.h"

namespace lantern {

// An unwired manager is skipped, so the other one is still closed.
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

}  // namespace lantern
