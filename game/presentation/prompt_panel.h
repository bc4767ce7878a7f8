#pragma once
// PromptPanel: a small banner that slides down with a short hint, stays a moment and
// slides away by itself.  Its texts come from texts.json, addressed by id.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "engine/tween/tween.h"
#include "game/core/collaborator.h"
#include "game/core/session_partners.h"
#include "game/presentation/prompt_texts.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class Canvas;
class Label;
class RectTransform;

class PromptPanel : public ScenePart<PromptPanel>, public PromptBanner {
public:
    // ---- Configuration (wired by the banner template)
    Ref<Node> panelRoot;  // required
    Ref<Label> promptText;
    float autoHideDelay = 2;
    float animationDuration = 0.8f;
    Ease easeIn = Ease::OutBack;
    Ease easeOut = Ease::InBack;
    float manualOffsetY = 300;  // below 1 counts as 300

    // Shows the text of that id, or "[id]" (with a warning) when the table lacks it.
    void ShowById(std::string_view textId) override;
    void Show(const std::string& message);
    void Hide();

    bool IsAnimating() const { return isAnimating; }
    // Where the banner waits out of sight: above its resting place.
    Vec2 GetHiddenPosition() const;
    Vec2 RestingPosition() const { return restingPosition; }

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override {
        slideTween.Kill();
        bannerRegistration.Withdraw();
    }

private:
    void LoadTexts();
    Routine AutoHide();
    void StopAutoHide();
    bool CanSlide() const;

    PromptTextTable textDict;
    Ref<RectTransform> rect;
    Ref<Canvas> rootCanvas;
    Vec2 restingPosition;
    RoutineHandle autoHideJob;
    bool isAnimating = false;
    Tween slideTween;
    // The story shows its hints through this while the banner lives.
    SessionPartners::Registration<PromptBanner> bannerRegistration;
};

}  // namespace lantern
