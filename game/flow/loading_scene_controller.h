#pragma once
// LoadingSceneController: runs the loading scene.  It shows one tip (a death's own text
// after a death), loads the scene named in LoadingBridge in the background with its
// activation held back, shows the load's progress, and lets the scene in once the load
// is ready and the tip has been on screen for MIN_SECONDS of game time.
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
    void ShowProgress(float progress);

    std::shared_ptr<SceneLoadOperation> operation;
    std::string target;
};

}  // namespace lantern
