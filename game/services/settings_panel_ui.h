#pragma once
// SettingsPanelUI: the settings panel.  Three sliders show and set the music, effects
// and voice volumes of the audio manager (each movement is stored at once); in the game
// scene only, a quit button (after a question; the running game is saved to the
// automatic slot first) and a button that opens the save panel in in-game mode, which
// closes this panel, and 回到首页 (after a question; slot 0 is written, then the loading
// scene leads to the start menu).  Below the volumes sits the reading section
// (ReadingSettingsSection), in every scene.  Its ×, Escape or a click on the background
// closes it; OnPanelClosed
// tells the settings button, which keeps its icon in step.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;
class Node;
class RectTransform;
class Slider;

class SettingsPanelUI : public Component {
public:
    // ---- Configuration (the template sets these)
    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;
    Ref<Slider> voiceSlider;
    Ref<Button> backgroundButton;
    Ref<Button> closeButton;  // the × of the sheet's header
    Ref<Button> quitGameButton;
    Ref<Button> openSavePanelButton;
    Ref<Button> returnHomeButton;
    std::string savePanelTemplate;          // holds a SavePanelUI
    std::string quitConfirmTemplate;        // holds a ConfirmPanel
    std::string returnHomeConfirmTemplate;  // holds a ConfirmPanel
    // The sheet behind the controls and the band at its bottom that the game's buttons
    // take: outside the game the sheet gives that band up rather than show it empty.
    Ref<RectTransform> sheet;
    float gameButtonsHeight = 0;

    // Raised just before the panel destroys itself.
    Event<> OnPanelClosed;

    void ClosePanel();
    void OnQuitGameClicked();
    void OnReturnHomeClicked();
    void OpenSavePanel();
    void OnMusicVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnVoiceVolumeChanged(float value);
    // The quit, save and return-home buttons exist in the game scene only.
    void UpdateButtonsVisibility();

    // ---- State, for tests and scripted runs
    Node* CurrentSavePanelInstance() const;
    Node* CurrentConfirmPanel() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Asks the question of `confirmTemplate`; `onConfirm` runs when the player agrees.
    void Ask(const std::string& confirmTemplate, const std::string& question,
             std::function<void()> onConfirm);
    // Where the question and the save panel go: the UI root holding this panel.
    Node* PopupParent() const;

    Ref<Node> currentSavePanelInstance;
    Ref<Node> currentConfirmPanel;
    Connection music_, sfx_, voice_;
    Connection background_, close_, quit_, openSave_, returnHome_;
    Connection sceneLoaded_;
    float sheetFullHeight_ = 0;
};

}  // namespace lantern
