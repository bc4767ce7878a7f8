#pragma once
// ReviveSuccessPanelController: confirms a revive; its button closes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/party/panel_contracts.h"

namespace lantern {

class Button;
class Label;

class ReviveSuccessPanelController : public Component, public ReviveSuccessPanelSetup {
public:
    // ---- Template parts
    Ref<Label> messageText;
    Ref<Button> confirmButton;

    void Setup(const std::string& memberName) override;

protected:
    void Awake() override;
};

}  // namespace lantern
