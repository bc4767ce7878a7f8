#pragma once
// InputField: a single-line text box.  A click focuses it; typed text (from the Input
// service) is appended up to characterLimit (UTF-16 code units, 0 for no limit),
// Backspace removes the last character, Return ends the edit.  The text label shows
// the text, the placeholder label shows while the text is empty.
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class Label;

class InputField : public Component, public IPointerClickHandler {
public:
    int characterLimit = 0;
    bool interactable = true;
    Ref<Label> textComponent;
    Ref<Label> placeholder;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cuts to the limit; raises onValueChanged when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return focused_.Get() == this; }
    void Focus();
    void Blur();
    static InputField* Focused() { return focused_.Get(); }
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool Assign(std::string text);
    void Refresh();

    std::string text_;
    Connection typed_, keys_;
    static inline thread_local Ref<InputField> focused_;
};

}  // namespace lantern
