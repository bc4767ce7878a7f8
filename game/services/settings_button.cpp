/*
 * Toggles the settings panel on a button click and mirrors its state in the button's icon. Clicks
 * and OpenSettings both ask CurrentPanel whether to instantiate one. A panel that closes itself
 * comes back through its OnPanelClosed event into CloseSettingsPanel, so both ways of closing end
 * in the same cleanup.
 */
#include "game/services/settings_button.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/adaptive_ui_layout.h"
#include "game/services/settings_panel_ui.h"
#include "game/services/ui_roots.h"

namespace lantern {

void SettingsButton::Awake() {
    button_ = GetNode()->GetComponent<Button>();
    image_ = GetNode()->GetComponent<Image>();
    if (!button_) {
        Log::Error("SettingsButton 需要挂在 Button 组件上");
        return;
    }
    // Reached only when a button was found; without one, this component neither takes clicks nor
    // registers as the opener.
    opener_ = Collaborator<SettingsOpener>::Register(this);
    Ref<SettingsButton> self = this;
    click_ = button_->onClick.Subscribe([self] {
        if (self) self->OnButtonClick();
    });
}

void SettingsButton::OnDestroy() {
    click_.Disconnect();
    panelClosed_.Disconnect();
    opener_.Withdraw();
}

void SettingsButton::OpenSettings() {
    // A gear out of sight (a video covers the screen) opens nothing: the panel would open
    // unseen under it and appear after the video.
    if (!GetNode()->ActiveInHierarchy()) return;
    if (!CurrentPanel()) OpenSettingsPanel();
}

Node* SettingsButton::CurrentPanel() const {
    // A node waiting to be destroyed can still be reached through the Ref. It counts as closed
    // here, so a click in that interval opens a new panel.
    Node* panel = currentPanel.Get();
    return panel && !panel->IsDestroyPending() ? panel : nullptr;
}

void SettingsButton::OnButtonClick() {
    if (!CurrentPanel()) {
        OpenSettingsPanel();
    } else {
        CloseSettingsPanel();
    }
}

void SettingsButton::OpenSettingsPanel() {
    if (settingsPanelTemplate.empty() || !Templates::Has(settingsPanelTemplate)) {
        Log::Error("设置面板预制体未赋值");
        return;
    }
    Node* root = UiRootContaining(GetNode());
    if (!root) root = FirstUiRoot();
    if (!root) return;
    Node* panel = Templates::Instantiate(settingsPanelTemplate, root);
    if (!panel) return;
    // Has to come before the layout call below, which is given only this name to find the panel
    // by.
    panel->SetName(PANEL_NAME);
    currentPanel = panel;
    if (auto* layout = root->GetComponent<AdaptiveUILayout>())
        layout->ApplyToDynamicTarget(PANEL_NAME);
    GetNode()->SetAsLastSibling();
    if (auto* settings = panel->GetComponent<SettingsPanelUI>()) {
        Ref<SettingsButton> self = this;
        panelClosed_ = settings->OnPanelClosed.Subscribe([self] {
            if (self) self->OnPanelClosedByUI();
        });
    }
    UpdateButtonIcon(true);
}

void SettingsButton::CloseSettingsPanel() {
    if (Node* panel = currentPanel.Get()) {
        // Dropped before the destroy, so the old panel cannot call back here and close a newer
        // one.
        panelClosed_.Disconnect();
        panel->Destroy();
        currentPanel.Reset();
    }
    UpdateButtonIcon(false);
}

void SettingsButton::UpdateButtonIcon(bool isOpen) {
    if (Image* image = image_.Get()) image->SetSprite(isOpen ? selectedIcon : normalIcon);
}

}  // namespace lantern
