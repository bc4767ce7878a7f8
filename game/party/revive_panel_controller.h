#pragma once
// RevivePanelController: the protagonist's HP reached 0.  The player watches a rewarded
// video ("death_revive") to be revived, or gives up.  One is open at a time.  While the
// video is on its way both buttons are locked and the status line says so; a video that
// could not be shown unlocks them again with a line saying it (the player may try once
// more or give up); any other answer resolves the panel, which then destroys itself.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/core/rewarded_video_ads.h"
#include "game/party/one_panel_at_a_time.h"
#include "game/party/panel_contracts.h"

namespace lantern {

class Button;
class Label;

class RevivePanelController : public OnePanelAtATime<RevivePanelController>,
                              public RevivePanelSetup {
public:
    static constexpr const char* AD_SCENARIO_ID = DEATH_REVIVE_SCENARIO;

    // ---- Template parts
    Ref<Label> messageText;
    Ref<Label> statusText;  // optional; hidden until a video is asked for
    Ref<Button> watchVideoButton;
    Ref<Button> giveUpButton;

    // Without a failure callback, a failed video gives up.
    void Setup(const std::string& memberName, std::function<void()> onGiveUpCallback,
               std::function<void()> onReviveSuccessCallback,
               std::function<void()> onReviveFailedCallback) override;

    void OnWatchVideoClicked();
    void OnGiveUpClicked();

private:
    void OnVideoResult(RewardVideoResult result);
    void SetButtonsInteractable(bool value);
    void Close();

    std::function<void()> onGiveUp, onReviveSuccess, onReviveFailed;
};

}  // namespace lantern
