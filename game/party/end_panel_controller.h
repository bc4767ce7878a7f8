#pragma once
// EndPanelController: an ending, or game over.  It shows the ending's title and text and
// a return-home button that leaves through the loading scene with the ending's death id;
// an ending that allows it also offers a rewarded video ("death_revive") that closes the
// panel and continues the story.  While a video is asked for, the return button is
// locked for at most 3 seconds, so a video that never answers cannot trap the player.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/rewarded_video_ads.h"
#include "game/story/death_table.h"
#include "game/story/end_panel_view.h"

namespace lantern {

class Button;
class Label;

class EndPanelController : public Component, public EndPanelView {
public:
    static constexpr const char* AD_SCENARIO_ID = DEATH_REVIVE_SCENARIO;
    static constexpr float RETURN_BUTTON_LOCK_SECONDS = 3;
    static constexpr const char* DEFAULT_TITLE = "结局";
    static constexpr const char* DEFAULT_DESCRIPTION = "尚未探索全部故事，回到首页可重新开始";

    // ---- Template parts
    Ref<Label> endingTitleText;
    Ref<Label> endingDescText;
    Ref<Button> reviveByAdButton;
    Ref<Button> returnHomeButton;

    // An ending row (null: the default title and text) and what a watched video
    // continues with; the video button shows only when the row's isAd is set.
    void Setup(const DeathData* deathData, std::function<void()> onReviveCallback = {});
    // Two texts and no video (game over).
    void Setup(const std::string& title, const std::string& description);
    void SetupText(const std::string& title, const std::string& description);

    // ---- EndPanelView
    void ShowEnding(const DeathData* deathData, std::function<void()> onRevive) override {
        Setup(deathData, std::move(onRevive));
    }
    void ShowTexts(const std::string& title, const std::string& description) override {
        Setup(title, description);
    }

    void OnReviveByAdButtonClick();
    void OnReturnHomeButtonClick();
    // Cancels the pending re-enable and makes the return button pressable at once.
    void RestoreReturnHomeButton();
    void CloseButton();

    const std::optional<DeathData>& CurrentDeathData() const { return currentDeathData; }

protected:
    void Awake() override;

private:
    void ShowReturnHomeButton();
    void OnVideoResult(bool rewarded);
    Routine ReEnableReturnButtonLater();

    std::optional<DeathData> currentDeathData;
    std::function<void()> onReviveSuccess;
    RoutineHandle returnButtonTimer;
};

}  // namespace lantern
