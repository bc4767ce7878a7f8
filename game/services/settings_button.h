#pragma once
// SettingsButton: the gear that opens and closes the settings panel.  The panel is made
// from its template under the UI root that holds the button, named
// "SettingsPanelInstance"; the button then moves to the front so it stays visible (and
// closes the panel again).  Its icon shows whether the panel is open, also when the
// panel closed itself (its background, or opening the save panel).  While it lives it is
// the SettingsOpener: Escape on a screen with no panel open opens the panel as a tap on
// the gear would.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/settings_opener.h"

namespace lantern {

class Button;
class Image;
class Node;

class SettingsButton : public Component, public SettingsOpener {
public:
    static constexpr const char* PANEL_NAME = "SettingsPanelInstance";

    // ---- Configuration (the template sets these)
    std::string settingsPanelTemplate;
    std::string normalIcon;
    std::string selectedIcon;

    void OnButtonClick();
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void UpdateButtonIcon(bool isOpen);
    void OnPanelClosedByUI() { CloseSettingsPanel(); }
    // Opens the panel unless it is open already (a second Escape closes it through the
    // panel's own cancel, never by toggling here).
    void OpenSettings() override;

    // The open panel, or null.
    Node* CurrentPanel() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Button> button_;
    Ref<Image> image_;
    Ref<Node> currentPanel;
    Connection click_;
    Connection panelClosed_;
    Collaborator<SettingsOpener>::Registration opener_;
};

}  // namespace lantern
