#include "game/flow/confirm_panels.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace lantern {
namespace {

// Binds a click that reaches the panel only while it lives: the buttons may be used
// after the panel was destroyed in the same frame.
template <class Panel>
void BindClicks(Panel& panel, Button* confirm, Button* cancel) {
    Ref<Panel> self = &panel;
    if (confirm)
        confirm->AddListener(panel, [self] {
            if (self) self->OnConfirmClicked();
        });
    if (cancel)
        cancel->AddListener(panel, [self] {
            if (self) self->OnCancelClicked();
        });
}

}  // namespace

void ConfirmPanelBase::SetMessage(const std::string& text) {
    if (Label* label = messageText.Get()) label->SetText(text);
}

void ConfirmPanelBase::OnConfirmClicked() {
    if (onConfirm) onConfirm();
}

void ConfirmPanelBase::OnCancelClicked() {
    if (onCancel) onCancel();
}

void ConfirmOverwritePanel::Initialize(std::function<void()> confirm,
                                       std::function<void()> cancel) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    // A template reused for another question must not keep answering the last one.
    if (Button* b = confirmButton.Get()) b->RemoveAllListeners();
    if (Button* b = cancelButton.Get()) b->RemoveAllListeners();
    BindClicks(*this, confirmButton.Get(), cancelButton.Get());
}

void ConfirmPanel::Initialize(std::function<void()> confirm, std::function<void()> cancel,
                              const std::string& /*message*/) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    confirmClick_.Disconnect();
    cancelClick_.Disconnect();
    Ref<ConfirmPanel> self = this;
    if (Button* b = confirmButton.Get())
        confirmClick_ = b->onClick.Subscribe([self] {
            if (self) self->OnConfirmClicked();
        });
    if (Button* b = cancelButton.Get())
        cancelClick_ = b->onClick.Subscribe([self] {
            if (self) self->OnCancelClicked();
        });
}

void ConfirmPanel::OnConfirmClicked() {
    // The callback may destroy the panel itself (the quit question's cancel does); the
    // second destroy is harmless.
    ConfirmPanelBase::OnConfirmClicked();
    GetNode()->Destroy();
}

void ConfirmPanel::OnCancelClicked() {
    ConfirmPanelBase::OnCancelClicked();
    GetNode()->Destroy();
}

void ConfirmPanel::OnDestroy() {
    confirmClick_.Disconnect();
    cancelClick_.Disconnect();
}

void ConfirmClearPanel::Initialize(std::function<void()> confirm, std::function<void()> cancel) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    BindClicks(*this, confirmButton.Get(), cancelButton.Get());
}

}  // namespace lantern
