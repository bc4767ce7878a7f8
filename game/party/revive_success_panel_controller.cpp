#include "game/party/revive_success_panel_controller.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace lantern {

void ReviveSuccessPanelController::Awake() {
    // The listener is bound to this component, so it goes with the panel.
    if (Button* confirm = confirmButton.Get()) {
        confirm->RemoveAllListeners();
        confirm->AddListener(*this, [this] { GetNode()->Destroy(); });
    }
}

void ReviveSuccessPanelController::Setup(const std::string& memberName) {
    if (Label* message = messageText.Get()) message->SetText(memberName + "已经急救成功!");
}

}  // namespace lantern
