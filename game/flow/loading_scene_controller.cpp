#include "game/flow/loading_scene_controller.h"

#include <algorithm>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/loading_bridge.h"
#include "game/flow/loading_tip_manager.h"

namespace lantern {

void LoadingSceneController::Start() {
    target = LoadingBridge::TargetScene.value_or(GAME_START_SCENE_NAME);
    ShowProgress(0);
    // Built again in place of a target whose build failed.
    if (const std::optional<SceneBuildFailure> failure = SceneManager::TakeBuildFailure()) {
        Log::Error("[LoadingSceneController] 场景构建失败：" + failure->scene + "（" +
                   failure->reason + "）");
        GoHomeAfterFailure(failure->scene);
        return;
    }
    const std::string deathId = LoadingBridge::DeathId.value_or("");
    const std::string tip =
        deathId.empty() ? LoadingTipManager::GetNextTip() : LoadingTipManager::GetDeathTip(deathId);
    if (Label* label = tipText.Get()) label->SetText(tip);
    StartRoutine(LoadTargetScene(target));
}

void LoadingSceneController::GoHomeAfterFailure(const std::string& failedScene) {
    const bool homeFailed = failedScene == GAME_START_SCENE_NAME;
    if (Label* label = tipText.Get())
        label->SetText(homeFailed ? HOME_FAILED_TEXT : LOAD_FAILED_TEXT);
    if (homeFailed) return;
    target = GAME_START_SCENE_NAME;
    StartRoutine(LoadTargetScene(target));
}

Routine LoadingSceneController::LoadTargetScene(std::string sceneName) {
    const double startedAt = Time::Now();
    // The load runs while the tip is read: its preparation starts now, and the switch
    // waits until both the load and the reading time are done.
    operation = SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        Log::Error("[LoadingSceneController] 无法加载场景：" + sceneName);
        GoHomeAfterFailure(sceneName);
        co_return;
    }
    operation->allowActivation = false;
    while (operation->progress < 0.9f || Time::Now() - startedAt < MIN_SECONDS) {
        ShowProgress(operation->progress);
        co_await NextFrame();
    }
    ShowProgress(1);
    operation->allowActivation = true;
}

void LoadingSceneController::ShowProgress(float progress) {
    RectTransform* fill = progressFill.Get();
    if (!fill) return;
    // 0.9 is a finished preparation: the bar is full once only the build is left.
    const float shown = std::min(1.0f, progress / 0.9f);
    fill->anchorMax = {shown, fill->anchorMax.y};
}

}  // namespace lantern
