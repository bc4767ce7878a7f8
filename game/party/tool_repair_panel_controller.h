#pragma once
// ToolRepairPanelController: a cracking tool broke.  The player watches a rewarded video
// ("tool_repair") to mend it with one more crack, or lets it go.  One is open at a time.
// While the video is on its way both buttons are locked and the status line says so; a
// video that could not be shown unlocks them again with a line saying it; any other
// answer resolves the panel, which then destroys itself.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/core/rewarded_video_ads.h"
#include "game/party/one_panel_at_a_time.h"
#include "game/party/panel_contracts.h"

namespace lantern {

class Button;
class Label;

class ToolRepairPanelController : public OnePanelAtATime<ToolRepairPanelController>,
                                  public ToolRepairPanelSetup {
public:
    static constexpr const char* AD_SCENARIO_ID = TOOL_REPAIR_SCENARIO;

    // ---- Template parts
    Ref<Label> messageText;
    Ref<Label> statusText;  // optional; hidden until a video is asked for
    Ref<Button> watchVideoButton;
    Ref<Button> cancelButton;

    // `repairCount`: the repairs done so far (the cracks the tool shows).
    void Setup(const std::string& toolName, int repairCount, std::function<void()> onCancelCallback,
               std::function<void()> onRepairSuccessCallback) override;

    void OnWatchVideoClicked();
    void OnCancelClicked();

private:
    void OnVideoResult(RewardVideoResult result);
    void SetButtonsInteractable(bool value);

    std::function<void()> onCancel, onRepairSuccess;
};

}  // namespace lantern
