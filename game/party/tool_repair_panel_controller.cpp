/*
 * Setup stores the two outcome callbacks and wires the buttons. Watching requests a video whose
 * answer arrives later in OnVideoResult; cancelling runs onCancel and closes at once. The panel
 * changes no tool itself: what success or cancelling means lies with the callbacks.
 */
#include "game/party/tool_repair_panel_controller.h"

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/collaborator.h"
#include "game/party/video_offer.h"

namespace lantern {

void ToolRepairPanelController::Setup(const std::string& toolName, int repairCount,
                                      std::function<void()> onCancelCallback,
                                      std::function<void()> onRepairSuccessCallback) {
    if (IsSecondCopy()) return;
    // The 3 is written into the text and matches ToolModel::MAX_REPAIR_COUNT, so both must change
    // together.
    if (Label* message = messageText.Get())
        message->SetText(
            FormatText("{0}（{1}/3裂缝）即将损毁，损毁后将彻底失去它？", toolName, repairCount));
    onCancel = std::move(onCancelCallback);
    onRepairSuccess = std::move(onRepairSuccessCallback);
    ShowVideoOfferLine(statusText, nullptr);
    if (Button* watch = watchVideoButton.Get()) {
        // Old listeners go first, so a repeated Setup does not make one click act twice.
        watch->RemoveAllListeners();
        watch->AddListener(*this, [this] { OnWatchVideoClicked(); });
    }
    if (Button* cancel = cancelButton.Get()) {
        cancel->RemoveAllListeners();
        cancel->AddListener(*this, [this] { OnCancelClicked(); });
    }
}

void ToolRepairPanelController::OnWatchVideoClicked() {
    // Without an ad service the offer counts as cancelled.
    RewardedVideoAds* ads = Collaborator<RewardedVideoAds>::Get();
    if (!ads) {
        Log::Error("RewardVideoAdManager 未初始化");
        if (onCancel) onCancel();
        ClosePanel();
        return;
    }
    SetButtonsInteractable(false);
    ShowVideoOfferLine(statusText, VIDEO_LOADING_TEXT);
    // The answer may come after the panel is gone; the Ref is then empty and the answer is
    // dropped.
    Ref<ToolRepairPanelController> self(this);
    ads->RequestRewardVideo(AD_SCENARIO_ID, [self](RewardVideoResult result) {
        if (self) self->OnVideoResult(result);
    });
}

void ToolRepairPanelController::OnVideoResult(RewardVideoResult result) {
    if (!SettleVideoOffer(result, statusText, "广告观看完成，工具修补成功", onRepairSuccess,
                          onCancel)) {
        SetButtonsInteractable(true);
        return;
    }
    // A callback may already have started destroying the panel.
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
