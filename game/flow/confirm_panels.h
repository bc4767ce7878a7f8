#pragma once
// The small yes/no panels made from UI templates.  Each has an optional confirm and
// cancel button (a missing one is skipped) and the two callbacks (a missing callback is
// skipped; the click still does its other part).  They differ in who closes them and in
// how they treat listeners already on their buttons:
//   ConfirmOverwritePanel  calls the callback only, its owner closes it; Initialize
//                          drops every earlier listener of both buttons first (the save
//                          panel's overwrite and load questions)
//   ConfirmPanel           calls the callback, then destroys its own panel; its
//                          listeners go again when it is destroyed (the quit question)
//   ConfirmClearPanel      calls the callback only; adds its listeners
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;
class Label;

class ConfirmPanelBase : public Component {
public:
    // ---- Configuration (the template sets these)
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Label> messageText;  // optional: the question, when its owner words it

    std::function<void()> onConfirm;
    std::function<void()> onCancel;

    // The question shown, when the template has a place for it.
    void SetMessage(const std::string& text);
    // What a click does, as the buttons would (also for scripted runs).
    virtual void OnConfirmClicked();
    virtual void OnCancelClicked();
};

class ConfirmOverwritePanel : public ConfirmPanelBase {
public:
    void Initialize(std::function<void()> confirm, std::function<void()> cancel);
};

class ConfirmPanel : public ConfirmPanelBase {
public:
    // `message` is accepted for the callers' sake; the template's own wording stays.
    void Initialize(std::function<void()> confirm, std::function<void()> cancel,
                    const std::string& message = {});
    void OnConfirmClicked() override;
    void OnCancelClicked() override;

protected:
    void OnDestroy() override;

private:
    Connection confirmClick_, cancelClick_;
};

class ConfirmClearPanel : public ConfirmPanelBase {
public:
    void Initialize(std::function<void()> confirm, std::function<void()> cancel);
};

}  // namespace lantern
