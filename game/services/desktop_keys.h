#pragma once
// DesktopKeys: the game's side of the keyboard, process-wide under the persistent root.
// Escape that no open panel took opens the settings through the SettingsOpener
// collaborator.  (Space, Enter, the number keys and Escape on a panel's close or cancel
// button are KeyShortcut and ChoiceKeys components on the panels themselves.)
#include "engine/core/component.h"

namespace lantern {

class DesktopKeys : public Component {
public:
    // Under the persistent root, once a process.
    static DesktopKeys* CreateProcessWide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int escapeFallback_ = 0;
};

}  // namespace lantern
