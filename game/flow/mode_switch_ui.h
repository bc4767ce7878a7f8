#pragma once
// ModeSwitchUI: a small control of the game scene that shows the running game's mode as
// an icon and switches to the other mode on a click.  It shows itself only while the
// active scene is the game scene, so one placed on a root that outlives scenes hides in
// the others; the icon follows the save manager's announcements of the mode.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

class Button;
class Image;

class ModeSwitchUI : public Component {
public:
    // ---- Configuration (the template sets these)
    Ref<Button> switchButton;
    Ref<Image> modeIconImage;
    std::string classicModeSprite;
    std::string modernModeSprite;

    void UpdateVisibility();
    void UpdateModeIcon(GameplayMode mode);
    void OnSwitchClicked();
    void OnModeChanged(GameplayMode newMode);
    void OnSceneLoaded();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Connection sceneLoaded_;
    Connection modeChanged_;
};

}  // namespace lantern
