#pragma once
// LoadingSceneController: runs the loading scene.  It shows one tip (a death's own text
// after a death), loads the scene named in LoadingBridge in the background with its
// activation held back, shows the load's progress, and lets the scene in once the load
// is ready and the tip has been on screen for MIN_SECONDS of game time.
//
// A target that cannot be loaded (no such scene, or its build fails, after which the
// scene manager builds this scene again) puts LOAD_FAILED_TEXT in the tip's place and
// goes to the start menu the same way; when the start menu itself fails, the line says
// so and the scene stays (the settings gear still quits).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace lantern {

class Label;
class RectTransform;
class SceneLoadOperation;

class LoadingSceneController : public Component {
public:
    // However fast the load, the tip stays this long.
    static constexpr double MIN_SECONDS = 2.0;
    static constexpr const char* LOAD_FAILED_TEXT = "加载失败，正在返回首页……";
    static constexpr const char* HOME_FAILED_TEXT = "加载失败，请退出游戏后重新打开";

    // ---- Scene parts
    Ref<Label> tipText;
    Ref<RectTransform> progressFill;  // its right anchor follows the progress; optional

    // The load under way, or null before it starts or when the target is unknown.
    const std::shared_ptr<SceneLoadOperation>& Operation() const { return operation; }
    const std::string& Target() const { return target; }

protected:
    void Start() override;

private:
    Routine LoadTargetScene(std::string sceneName);
    // Says on screen that `failedScene` could not be loaded and heads for the start menu,
    // unless that is the scene that failed.
    void GoHomeAfterFailure(const std::string& failedScene);
    void ShowProgress(float progress);

    std::shared_ptr<SceneLoadOperation> operation;
    std::string target;
};

}  // namespace lantern
