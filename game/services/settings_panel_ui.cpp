/*
 * Runs the settings panel: its sliders pass volumes to the AudioManager, and its buttons close it,
 * open the save panel, or quit or return home after a confirmation. Start fills the sliders,
 * connects the controls and fits the sheet to the active scene, which is done again after each
 * scene load. Ask serves both confirmed actions and keeps one question at a time. Popups are
 * placed outside this panel's node, so the save panel remains when this one closes.
 */
#include "game/services/settings_panel_ui.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/scene_names.h"
#include "game/flow/confirm_panels.h"
#include "game/flow/return_home.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_panel_ui.h"
#include "game/services/audio_manager.h"
#include "game/services/exit_game.h"
#include "game/services/ui_roots.h"

namespace lantern {
namespace {

// A node whose destruction is already requested counts as gone, although the Ref can still reach
// it.
Node* Live(const Ref<Node>& node) {
    Node* n = node.Get();
    return n && !n->IsDestroyPending() ? n : nullptr;
}

bool HasTemplate(const std::string& path) {
    return !path.empty() && Templates::Has(path);
}

}  // namespace

void SettingsPanelUI::Start() {
    // The sliders show the stored volumes before anyone listens, so showing them writes
    // nothing.  Without an audio manager they keep the template's values.
    AudioManager* audio = AudioManager::Instance();
    if (audio) {
        if (Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(audio->GetMusicVolume());
        if (Slider* s = sfxSlider.Get()) s->SetValueWithoutNotify(audio->GetSFXVolume());
        if (Slider* s = voiceSlider.Get()) s->SetValueWithoutNotify(audio->GetVoiceVolume());
    }
    // The handlers hold this Ref instead of a bare pointer and test it at each call, so an event
    // that arrives after the panel is gone does nothing.
    Ref<SettingsPanelUI> self = this;
    // A slider the template lacks is skipped and its connection stays unset. The inner lambda
    // copies self and handler because it outlives Start; bindButton below works the same way.
    auto bindSlider = [&](const Ref<Slider>& slider, Connection& connection,
                          void (SettingsPanelUI::*handler)(float)) {
        if (Slider* s = slider.Get())
            connection = s->onValueChanged.Subscribe([self, handler](float value) {
                if (SettingsPanelUI* panel = self.Get()) (panel->*handler)(value);
            });
    };
    bindSlider(musicSlider, music_, &SettingsPanelUI::OnMusicVolumeChanged);
    bindSlider(sfxSlider, sfx_, &SettingsPanelUI::OnSFXVolumeChanged);
    bindSlider(voiceSlider, voice_, &SettingsPanelUI::OnVoiceVolumeChanged);

    auto bindButton = [&](const Ref<Button>& button, Connection& connection,
                          void (SettingsPanelUI::*handler)()) {
        if (Button* b = button.Get())
            connection = b->onClick.Subscribe([self, handler] {
                if (SettingsPanelUI* panel = self.Get()) (panel->*handler)();
            });
    };
    bindButton(backgroundButton, background_, &SettingsPanelUI::ClosePanel);
    bindButton(closeButton, close_, &SettingsPanelUI::ClosePanel);
    bindButton(quitGameButton, quit_, &SettingsPanelUI::OnQuitGameClicked);
    bindButton(openSavePanelButton, openSave_, &SettingsPanelUI::OpenSavePanel);
    bindButton(returnHomeButton, returnHome_, &SettingsPanelUI::OnReturnHomeClicked);

    // Must be read before UpdateButtonsVisibility, which may shorten the sheet; read afterwards,
    // the shortened height would be taken for the full one.
    if (RectTransform* s = sheet.Get()) sheetFullHeight_ = s->sizeDelta.y;
    UpdateButtonsVisibility();
    sceneLoaded_ = SceneManager::OnSceneLoaded().Subscribe([self](const std::string&) {
        if (self) self->UpdateButtonsVisibility();
    });
}

void SettingsPanelUI::OnDestroy() {
    // Every connection made in Start is listed here; a new one has to be added.
    for (Connection* c : {&music_, &sfx_, &voice_, &background_, &close_, &quit_, &openSave_,
                          &returnHome_, &sceneLoaded_})
        c->Disconnect();
}

void SettingsPanelUI::UpdateButtonsVisibility() {
    const bool inGame = SceneManager::ActiveSceneName() == GAME_SCENE_NAME;
    if (Button* b = openSavePanelButton.Get()) b->GetNode()->SetActive(inGame);
    if (Button* b = quitGameButton.Get()) b->GetNode()->SetActive(inGame);
    if (Button* b = returnHomeButton.Get()) b->GetNode()->SetActive(inGame);
    // Worked out from the full height each time, not from the current one, so repeated calls do
    // not shrink the sheet further: with a full height of 600 and gameButtonsHeight 200 it is 400
    // outside the game scene, however often this runs. Without a measured height the sheet is left
    // alone.
    if (RectTransform* s = sheet.Get(); s && sheetFullHeight_ > 0)
        s->sizeDelta.y = inGame ? sheetFullHeight_ : sheetFullHeight_ - gameButtonsHeight;
}

// Each change of the slider is passed on at once, with no separate apply step; without an audio
// manager it is ignored. The two handlers below do the same.
void SettingsPanelUI::OnMusicVolumeChanged(float value) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(value);
}

void SettingsPanelUI::OnSFXVolumeChanged(float value) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSFXVolume(value);
}

void SettingsPanelUI::OnVoiceVolumeChanged(float value) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVoiceVolume(value);
}

void SettingsPanelUI::ClosePanel() {
    // Listeners are told first, while the panel and its node still exist.
    OnPanelClosed.Invoke();
    GetNode()->Destroy();
}

// The UI root that holds this panel, or failing that the panel's direct parent.
Node* SettingsPanelUI::PopupParent() const {
    if (Node* root = UiRootContaining(GetNode())) return root;
    return GetNode()->Parent();
}

void SettingsPanelUI::OnQuitGameClicked() {
    Ask(quitConfirmTemplate, "确定要退出游戏吗？", [] {
        // The automatic slot holds the game as it was left; the quit waits for it.
        if (SaveManager* saves = SaveManager::Instance()) saves->SaveToSlot(0);
        QuitApplication();
    });
}

void SettingsPanelUI::OnReturnHomeClicked() {
    Ref<SettingsPanelUI> self = this;
    Ask(returnHomeConfirmTemplate, "回到首页？", [self] {
        // The panel does not follow the player to the start menu.
        if (self) self->ClosePanel();
        ReturnHomeFromGame();
    });
}

// Shows the question and hands onConfirm to its ConfirmPanel. When the template or that component
// is missing, it logs an error and returns without running onConfirm, so neither action happens
// unconfirmed.
void SettingsPanelUI::Ask(const std::string& confirmTemplate, const std::string& question,
                          std::function<void()> onConfirm) {
    if (!HasTemplate(confirmTemplate)) {
        Log::Error("退出确认弹窗预制体未赋值！");
        return;
    }
    // A question still open is replaced, so repeated clicks do not stack popups.
    if (Node* previous = currentConfirmPanel.Get()) previous->Destroy();
    currentConfirmPanel = Templates::Instantiate(confirmTemplate, PopupParent());
    Node* panel = currentConfirmPanel.Get();
    auto* confirm = panel ? panel->GetComponent<ConfirmPanel>() : nullptr;
    if (!confirm) {
        Log::Error("退出确认弹窗预制体缺少 ConfirmPanel 脚本！");
        // Without a ConfirmPanel nothing here could connect the popup's answer, so it is removed
        // again.
        if (panel) panel->Destroy();
        currentConfirmPanel.Reset();
        return;
    }
    Ref<SettingsPanelUI> self = this;
    confirm->Initialize(
        std::move(onConfirm),
        [self] {
            if (!self) return;
            // Looks up the current question at the time of the call; the local name hides the text
            // parameter of Ask.
            if (Node* question = self->currentConfirmPanel.Get()) question->Destroy();
            self->currentConfirmPanel.Reset();
        },
        question);
}

void SettingsPanelUI::OpenSavePanel() {
    // Checked before anything is destroyed, so a missing template leaves both this panel and an
    // earlier save panel as they were.
    if (!HasTemplate(savePanelTemplate)) {
        Log::Error("存档面板预制体未赋值！");
        return;
    }
    if (Node* previous = currentSavePanelInstance.Get()) previous->Destroy();
    currentSavePanelInstance = Templates::Instantiate(savePanelTemplate, PopupParent());
    Node* savePanel = currentSavePanelInstance.Get();
    // A save panel without this component is still shown; it only goes without the overwrite
    // buttons.
    if (auto* saves = savePanel ? savePanel->GetComponent<SavePanelUI>() : nullptr) {
        saves->showOverwriteButtons = true;
    } else {
        Log::Warning("SavePanelUI 组件未找到，覆盖按钮不会显示");
    }
    // Comes last, since PopupParent above finds its place from this panel's node, and is skipped
    // when the template is missing.
    ClosePanel();
}

// Null as soon as the save panel's destruction is requested, without waiting for it to be carried
// out; the confirm panel below is reported the same way.
Node* SettingsPanelUI::CurrentSavePanelInstance() const {
    return Live(currentSavePanelInstance);
}

Node* SettingsPanelUI::CurrentConfirmPanel() const {
    return Live(currentConfirmPanel);
}

}  // namespace lantern
