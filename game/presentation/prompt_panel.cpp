/*
 * Takes a banner through slide-in, wait and slide-out. Show starts the slide-in, its completion
 * starts AutoHide, and AutoHide ends in Hide, which slides the banner up and switches it off. When
 * CanSlide says no, the same steps run in place without a tween. AwakeInstance has to come first,
 * since it records the resting position that both slides are measured from.
 */
#include "game/presentation/prompt_panel.h"
#include "game/reading/reading_settings.h"
#include "game/story/game_session.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

void PromptPanel::AwakeInstance() {
    bannerRegistration = RegisterInSession<PromptBanner>(GetNode(), this);
    if (!panelRoot) {
        Log::Error("[PromptPanel] panelRoot 未赋值！");
        return;
    }
    rect = panelRoot->GetComponent<RectTransform>();
    if (rect) {
        rootCanvas = rect->RootCanvas();
        // Read before any slide moves the rect; later it could be a position halfway through one.
        restingPosition = rect->anchoredPosition;
    }
    panelRoot->SetActive(false);
    LoadTexts();
}

void PromptPanel::LoadTexts() {
    const auto text = Resources::LoadText("Data/texts");
    if (!text) {
        Log::Error("解析 texts.json 失败: 未找到资源 Data/texts");
        // Not fatal: ShowById puts the bracketed id in place of a text it cannot find.
        return;
    }
    std::string error;
    if (!ParsePromptTexts(*text, textDict, error)) Log::Error("解析 texts.json 失败: " + error);
}

Vec2 PromptPanel::GetHiddenPosition() const {
    // 120 stays 120, while 0 or a negative value gives 300, so the hidden place is never below the
    // resting one.
    const float offset = manualOffsetY < 1 ? 300 : manualOffsetY;
    // Canvas y grows downwards: above the resting place is a smaller y.
    return restingPosition - Vec2(0, offset);
}

bool PromptPanel::CanSlide() const {
    // With reduced motion the banner appears and goes in place.
    return panelRoot && rect && rootCanvas && !ReadingSettings::ReducedMotion();
}

void PromptPanel::ShowById(std::string_view textId) {
    auto it = textDict.find(std::string(textId));
    if (it != textDict.end()) {
        Show(it->second);
        return;
    }
    Log::Warning("提示面板未找到文本ID: " + std::string(textId));
    Show("[" + std::string(textId) + "]");
}

void PromptPanel::Show(const std::string& message) {
    if (promptText) promptText->SetText(message);
    // Otherwise the countdown of the previous message would go on and take this one away early.
    StopAutoHide();
    if (!CanSlide()) {
        if (panelRoot) panelRoot->SetActive(true);
        // An inactive or disabled panel gets no countdown, so the banner then stays until Hide is
        // called.
        if (IsActiveAndEnabled()) autoHideJob = StartRoutine(AutoHide());
        return;
    }
    // A slide-out still running would fight over the position and switch the panel off when it
    // ends.
    slideTween.Kill();
    panelRoot->SetActive(true);
    Ref<RectTransform> target = rect;
    target->anchoredPosition = GetHiddenPosition();
    isAnimating = true;
    Log::Info("[PromptPanel] >>> 滑入动画开始 <<<");
    Ref<PromptPanel> self = this;
    slideTween = Tween::To<Vec2>([target] { return target ? target->anchoredPosition : Vec2{}; },
                                 [target](Vec2 p) {
                                     if (target) target->anchoredPosition = p;
                                 },
                                 restingPosition, animationDuration)
                     .SetEase(easeIn)
                     .BindTo(GetNode()->Id())
                     .OnComplete([self] {
                         if (!self) return;
                         self->isAnimating = false;
                         if (self->IsActiveAndEnabled())
                             self->autoHideJob = self->StartRoutine(self->AutoHide());
                     });
}

Routine PromptPanel::AutoHide() {
    // After a slide-in the wait starts once the banner rests: with the defaults 0.8 s in, 2 s
    // still and 0.8 s out.
    co_await Seconds(autoHideDelay);
    // Cleared first, because Hide stops the job it finds here, and that would be the routine
    // making this call.
    autoHideJob = {};
    Hide();
}

void PromptPanel::StopAutoHide() {
    if (autoHideJob) StopRoutine(autoHideJob);
    autoHideJob = {};
}

void PromptPanel::Hide() {
    StopAutoHide();
    if (!CanSlide()) {
        if (panelRoot) panelRoot->SetActive(false);
        return;
    }
    // No start position is set, unlike in Show: a banner caught halfway in leaves from where it
    // is.
    slideTween.Kill();
    isAnimating = true;
    Log::Info("[PromptPanel] >>> 滑出动画开始 <<<");
    Ref<RectTransform> target = rect;
    Ref<PromptPanel> self = this;
    slideTween = Tween::To<Vec2>([target] { return target ? target->anchoredPosition : Vec2{}; },
                                 [target](Vec2 p) {
                                     if (target) target->anchoredPosition = p;
                                 },
                                 GetHiddenPosition(), animationDuration)
                     .SetEase(easeOut)
                     .BindTo(GetNode()->Id())
                     .OnComplete([self] {
                         if (!self) return;
                         self->isAnimating = false;
                         if (self->panelRoot) self->panelRoot->SetActive(false);
                         // Put back once the panel is off, so the jump is not seen. A later Show
                         // without a slide sets no position and relies on this one.
                         if (self->rect) self->rect->anchoredPosition = self->restingPosition;
                     });
}

}  // namespace lantern
