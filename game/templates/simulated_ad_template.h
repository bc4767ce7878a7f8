#pragma once
// "Prefabs/SimulatedAd": the look of the placeholder advertisement that the simulated ad
// network of desktop play shows: a handbill for an invented lamp oil of the town, on
// the game's paper, with the countdown, a progress bar and a large close button.
// Laid out for the 1920×1080 reference canvas; the numbers are public for the tests.
namespace lantern {

struct SimulatedAdLayout {
    static constexpr float BORDER = 28;
    // The close button, from the top-right corner of the screen.
    static constexpr float CLOSE_RIGHT = 64, CLOSE_TOP = 64, CLOSE_WIDTH = 260, CLOSE_HEIGHT = 116;
    // The countdown line, top left.
    static constexpr float COUNTDOWN_X = 224, COUNTDOWN_Y = 76, COUNTDOWN_WIDTH = 900,
                           COUNTDOWN_HEIGHT = 96;
    // The product's call to action.
    static constexpr float ACTION_X = 860, ACTION_Y = 800, ACTION_WIDTH = 420, ACTION_HEIGHT = 120;
    // The playback bar along the bottom.
    static constexpr float PROGRESS_Y = 1000, PROGRESS_HEIGHT = 14, PROGRESS_INSET = 64;
};

inline constexpr const char* SIMULATED_AD_COUNTDOWN = "{0} 秒后获得奖励";
inline constexpr const char* SIMULATED_AD_COMPLETED = "奖励已获得，可以关闭广告";
inline constexpr const char* SIMULATED_AD_CLOSE = "关闭 ×";
inline constexpr const char* SIMULATED_AD_ACTION = "了解详情";

// Registers the look under SimulatedAdNetwork::SCREEN_TEMPLATE.
void RegisterSimulatedAdTemplate();

}  // namespace lantern
