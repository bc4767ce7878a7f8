/*
 * Routes code calls and button clicks through one function, which flushes pending saves before
 * asking the application to quit.
 */
#include "game/services/exit_game.h"

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/flow/save_manager.h"

namespace lantern {

void QuitApplication() {
    if (SaveManager* saves = SaveManager::Instance()) saves->FlushPendingWrites();
    Application::Quit();
}

void ExitGame::Awake() {
    if (auto* button = GetNode()->GetComponent<Button>()) {
        // The handler tests this reference before calling through it.
        Ref<ExitGame> self = this;
        click_ = button->onClick.Subscribe([self] {
            if (self) self->QuitGame();
        });
    }
}

}  // namespace lantern
