/*
 * Wires the close button and the background button to one Close, which destroys the sheet's node.
 */
#include "game/comforts/closable_sheet.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace lantern {

void ClosableSheet::Start() {
    // The handlers hold a Ref and test it, so a click after the sheet is gone does nothing.
    Ref<ClosableSheet> self = this;
    auto bind = [&](const Ref<Button>& button, Connection& connection) {
        if (Button* b = button.Get())
            connection = b->onClick.Subscribe([self] {
                if (self) self->Close();
            });
    };
    bind(closeButton, close_);
    bind(backgroundButton, background_);
}

void ClosableSheet::OnDestroy() {
    close_.Disconnect();
    background_.Disconnect();
}

void ClosableSheet::Close() {
    GetNode()->Destroy();
}

}  // namespace lantern
