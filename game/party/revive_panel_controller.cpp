/*
 * Turns the two buttons of the death panel into one of the callbacks given to Setup, which has to
 * run first because it also binds the buttons. Watching sends a request whose answer comes back
 * through OnVideoResult; giving up cancels that request. The panel closes only after the outcome
 * has been passed on, so it still counts as open meanwhile.
 */
#include "game/party/revive_panel_controller.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/collaborator.h"
#include "game/party/video_offer.h"

namespace lantern {

void RevivePanelController::Setup(const std::string& memberName,
                                  std::function<void()> onGiveUpCallback,
                                  std::function<void()> onReviveSuccessCallback,
                                  std::function<void()> onReviveFailedCallback) {
    if (IsSecondCopy()) return;
    if (Label* message = messageText.Get())
        message->SetText(memberName + "心力即将衰竭！\n游戏即将结束！");
    onGiveUp = std::move(onGiveUpCallback);
    onReviveSuccess = std::move(onReviveSuccessCallback);
    // Depends on onGiveUp having been filled just above; it is copied, so both remain callable.
    onReviveFailed = onReviveFailedCallback ? std::move(onReviveFailedCallback) : onGiveUp;
    ShowVideoOfferLine(statusText, nullptr);
    if (Button* watch = watchVideoButton.Get()) {
        // Cleared first, so a repeated Setup does not make one click act twice.
        watch->RemoveAllListeners();
        watch->AddListener(*this, [this] { OnWatchVideoClicked(); });
    }
    if (Button* giveUp = giveUpButton.Get()) {
        giveUp->RemoveAllListeners();
        giveUp->AddListener(*this, [this] { OnGiveUpClicked(); });
    }
}

void RevivePanelController::OnWatchVideoClicked() {
    RewardedVideoAds* ads = Collaborator<RewardedVideoAds>::Get();
    if (!ads) {
        Log::Error("RewardVideoAdManager 未初始化");
        // Without an ad service no answer could ever arrive, so the click is resolved as giving
        // up.
        if (onGiveUp) onGiveUp();
        Close();
        return;
    }
    // Locked before the request, because an answer given within the call itself may unlock the
    // buttons again.
    SetButtonsInteractable(false);
    ShowVideoOfferLine(statusText, VIDEO_LOADING_TEXT);
    // The panel may be gone when the answer arrives; the reference then tests false and the answer
    // is dropped.
    Ref<RevivePanelController> self(this);
    ads->RequestRewardVideo(AD_SCENARIO_ID, [self](RewardVideoResult result) {
        if (self) self->OnVideoResult(result);
    });
}

void RevivePanelController::OnVideoResult(RewardVideoResult result) {
    if (!SettleVideoOffer(result, statusText, "广告观看完成，执行复活逻辑", onReviveSuccess,
                          onReviveFailed)) {
        SetButtonsInteractable(true);
        return;
    }
    Close();
}

void RevivePanelController::OnGiveUpClicked() {
    // A video still on its way must not revive a player who has already given up.
    if (RewardedVideoAds* ads = Collaborator<RewardedVideoAds>::Get()) ads->CancelCurrentReward();
    if (onGiveUp) onGiveUp();
    Close();
}

void RevivePanelController::SetButtonsInteractable(bool value) {
    if (Button* watch = watchVideoButton.Get()) watch->SetInteractable(value);
    if (Button* giveUp = giveUpButton.Get()) giveUp->SetInteractable(value);
}

void RevivePanelController::Close() {
    // The node lives on until the end of the frame, and locked buttons keep a second click from
    // resolving the panel again.
    SetButtonsInteractable(false);
    ClosePanel();
}

}  // namespace lantern
