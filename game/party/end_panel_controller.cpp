/*
 * Shows an ending and offers the ways out of it. Setup fills the texts and decides whether the
 * video button is offered; the home button leads to the start scene through the loading scene. A
 * rewarded video destroys the panel and runs the callback stored by Setup. While a video is
 * pending both buttons are locked, and the home button comes back with the result or with a timer,
 * whichever is first.
 */
#include "game/party/end_panel_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/collaborator.h"
#include "game/core/loading_bridge.h"
#include "game/reading/ending_gallery.h"

namespace lantern {

void EndPanelController::Awake() {
    // The video button's binding belongs to the panel itself; Setup only shows or hides it.
    if (Button* revive = reviveByAdButton.Get()) {
        revive->RemoveAllListeners();
        revive->AddListener(*this, [this] { OnReviveByAdButtonClick(); });
    }
}

// The death data is copied, so the caller need not keep it. Null gives the default texts and hides
// the video button.
void EndPanelController::Setup(const DeathData* deathData, std::function<void()> onReviveCallback) {
    onReviveSuccess = std::move(onReviveCallback);
    if (deathData) {
        currentDeathData = *deathData;
        // The gallery of the start menu counts it from now on, in every later game.
        EndingGallery::Record(deathData->deathId);
        SetupText(deathData->endingName,
                  deathData->endingDesc.empty() ? DEFAULT_DESCRIPTION : deathData->endingDesc);
    } else {
        currentDeathData.reset();
        SetupText(DEFAULT_TITLE, DEFAULT_DESCRIPTION);
    }
    if (Button* revive = reviveByAdButton.Get())
        revive->GetNode()->SetActive(deathData && deathData->isAd);
    ShowReturnHomeButton();
}

void EndPanelController::Setup(const std::string& title, const std::string& description) {
    // Clears what an earlier Setup may have left, so that no old ending id reaches the loading
    // scene and no old callback can run.
    currentDeathData.reset();
    onReviveSuccess = nullptr;
    SetupText(title, description);
    if (Button* revive = reviveByAdButton.Get()) revive->GetNode()->SetActive(false);
    ShowReturnHomeButton();
}

void EndPanelController::SetupText(const std::string& title, const std::string& description) {
    if (Label* label = endingTitleText.Get()) label->SetText(title);
    if (Label* label = endingDescText.Get()) label->SetText(description);
}

void EndPanelController::ShowReturnHomeButton() {
    Button* home = returnHomeButton.Get();
    if (!home) return;
    home->GetNode()->SetActive(true);
    // Setup may run more than once on a panel; without this the handlers would pile up.
    home->RemoveAllListeners();
    home->AddListener(*this, [this] { OnReturnHomeButtonClick(); });
}

void EndPanelController::OnReviveByAdButtonClick() {
    RewardedVideoAds* ads = Collaborator<RewardedVideoAds>::Get();
    if (!ads) {
        Log::Error("RewardVideoAdManager 未初始化，无法展示广告");
        return;
    }
    if (Button* revive = reviveByAdButton.Get()) revive->SetInteractable(false);
    if (Button* home = returnHomeButton.Get()) home->SetInteractable(false);
    // An older timer still running would unlock the home button too early in this video.
    StopRoutine(returnButtonTimer);
    // Started before the video is asked for, so that a result arriving at once finds the timer and
    // stops it.
    returnButtonTimer = StartRoutine(ReEnableReturnButtonLater());
    Ref<EndPanelController> self(this);
    ads->ShowRewardVideo(AD_SCENARIO_ID, [self](bool rewarded) {
        if (self) self->OnVideoResult(rewarded);
    });
}

// The way out when no result arrives: the home button works again after the lock time, while the
// video button stays locked until a result comes.
Routine EndPanelController::ReEnableReturnButtonLater() {
    co_await Seconds(RETURN_BUTTON_LOCK_SECONDS);
    // Cleared because the routine is about to end, so a later StopRoutine is not given a finished
    // one.
    returnButtonTimer = {};
    if (Button* home = returnHomeButton.Get()) home->SetInteractable(true);
}

void EndPanelController::RestoreReturnHomeButton() {
    StopRoutine(returnButtonTimer);
    if (Button* home = returnHomeButton.Get()) home->SetInteractable(true);
}

void EndPanelController::OnVideoResult(bool rewarded) {
    RestoreReturnHomeButton();
    if (rewarded) {
        Log::Info("广告观看完成，执行复活逻辑");
        // Taken first: the panel is gone once the story goes on.
        std::function<void()> revive = std::move(onReviveSuccess);
        GetNode()->Destroy();
        // With no callback stored, the reward just closes the panel.
        if (revive) revive();
        return;
    }
    Log::Info("广告观看失败或中途关闭");
    // The callback was not taken on this path, so the player can try the video again.
    if (Button* button = reviveByAdButton.Get()) button->SetInteractable(true);
}

void EndPanelController::OnReturnHomeButtonClick() {
    // The bridge is filled before the load starts, so the loading scene finds its target and the
    // ending's id; the id is empty when the panel was set up without death data.
    LoadingBridge::TargetScene = GAME_START_SCENE_NAME;
    LoadingBridge::DeathId = currentDeathData ? currentDeathData->deathId : std::string();
    SceneManager::LoadScene(GAME_LOADING_SCENE_NAME);
}

void EndPanelController::CloseButton() {
    GetNode()->Destroy();
}

}  // namespace lantern
