/*
 * Runs one repair offer from its message to its answer. Setup must come first: it fills the text,
 * stores the two callbacks and binds the buttons. Cancelling answers at once, while the video
 * button waits for the ad service and passes its result on. Each answer calls the matching
 * callback, if set, and ends with the panel closed.
 */
#include "game/party/tool_repair_panel_controller.h"

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/collaborator.h"

namespace lantern {

void ToolRepairPanelController::Setup(const std::string& toolName, int repairCount,
                                      std::function<void()> onCancelCallback,
                                      std::function<void()> onRepairSuccessCallback) {
    if (IsSecondCopy()) return;
    // The 3 is part of the text, so it has to change together with ToolModel::MAX_REPAIR_COUNT; a
    // repairCount of 2 reads as 2/3.
    if (Label* message = messageText.Get())
        message->SetText(
            FormatText("{0}（{1}/3裂缝）即将损毁，损毁后将彻底失去它？", toolName, repairCount));
    onCancel = std::move(onCancelCallback);
    onRepairSuccess = std::move(onRepairSuccessCallback);
    if (Button* watch = watchVideoButton.Get()) {
        // Cleared first, so that a repeated Setup does not make one click count twice.
        watch->RemoveAllListeners();
        watch->AddListener(*this, [this] { OnWatchVideoClicked(); });
    }
    if (Button* cancel = cancelButton.Get()) {
        cancel->RemoveAllListeners();
        cancel->AddListener(*this, [this] { OnCancelClicked(); });
    }
}

void ToolRepairPanelController::OnWatchVideoClicked() {
    RewardedVideoAds* ads = Collaborator<RewardedVideoAds>::Get();
    if (!ads) {
        Log::Error("RewardVideoAdManager 未初始化");
        if (onCancel) onCancel();
        ClosePanel();
        return;
    }
    // Both buttons go off before the video is requested, so a click cannot start a second one or
    // cancel meanwhile.
    SetButtonsInteractable(false);
    // The result may arrive after the panel is gone, so the callback tests this Ref.
    Ref<ToolRepairPanelController> self(this);
    ads->ShowRewardVideo(AD_SCENARIO_ID, [self](bool rewarded) {
        if (self) self->OnVideoResult(rewarded);
    });
}

void ToolRepairPanelController::OnVideoResult(bool rewarded) {
    if (rewarded) {
        Log::Info("广告观看完成，工具修补成功");
        if (onRepairSuccess) onRepairSuccess();
    } else {
        Log::Info("广告观看失败或中途关闭");
        if (onCancel) onCancel();
    }
    // The callback may already have destroyed this panel.
    if (!IsDestroyPending()) ClosePanel();
}

void ToolRepairPanelController::OnCancelClicked() {
    if (onCancel) onCancel();
    ClosePanel();
}

void ToolRepairPanelController::SetButtonsInteractable(bool value) {
    if (Button* watch = watchVideoButton.Get()) watch->SetInteractable(value);
    if (Button* cancel = cancelButton.Get()) cancel->SetInteractable(value);
}

}  // namespace lantern
