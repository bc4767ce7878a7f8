#pragma once
// What Escape does when no panel is open: opens the settings panel.  The settings
// button implements it and registers itself while it lives (Collaborator<SettingsOpener>);
// without one, Escape on an empty screen does nothing.
namespace lantern {

class SettingsOpener {
public:
    virtual ~SettingsOpener() = default;
    virtual void OpenSettings() = 0;
};

}  // namespace lantern
