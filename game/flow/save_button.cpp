/*
 * Turns a click on the node's own button into a load, a fallback record if that fails, and a
 * write, in that order. Without a save manager the click does nothing.
 */
#include "game/flow/save_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/flow/save_manager.h"

namespace lantern {

void SaveButton::Awake() {
    if (auto* button = GetNode()->GetComponent<Button>()) {
        Ref<SaveButton> self = this;
        click_ = button->onClick.Subscribe([self] {
            if (self) self->OnClick();
        });
    }
}

void SaveButton::OnClick() {
    SaveManager* saves = SaveManager::Instance();
    if (!saves) return;
    if (!saves->LoadLatestSave()) saves->CreateNewSave("0");
    saves->SaveToSlot(0);
}

}  // namespace lantern
