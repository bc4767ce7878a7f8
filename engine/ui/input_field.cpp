/*
 * Edits one string from typed text and keys, and mirrors it in two labels. Every change goes
 * through Assign, which cuts, stores and refreshes, while its callers choose whether to notify.
 * Each field subscribes to the input in Awake, and one static reference names the focused field,
 * so the others ignore what is typed.
 */
#include "engine/ui/input_field.h"

#include "engine/core/node.h"
#include "engine/platform/input.h"
#include "engine/text/utf.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"

namespace lantern {

namespace {
// Everything but the last character.
std::string DropLastCharacter(const std::string& text) {
    std::size_t end = text.size();
    // Steps back over UTF-8 continuation bytes, leaving end just past the lead byte, which the
    // substr then drops too. For 61 C3 A9, end goes from 3 to 2 and one byte, 61, remains.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}
}  // namespace

void InputField::SetText(std::string text) {
    if (Assign(std::move(text))) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text));
}

bool InputField::Assign(std::string text) {
    // The cut comes before the comparison, so typing into a full field counts as no change and
    // raises no event.
    if (characterLimit > 0) text = std::string(Utf16Prefix(text, characterLimit));
    bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    return changed;
}

void InputField::Focus() {
    if (IsInteractable()) focused_ = this;
}

void InputField::Blur() {
    if (!IsFocused()) return;
    // Focus is cleared before the event, so a listener already sees the field unfocused, and a
    // Blur it calls returns at once instead of raising onEndEdit again.
    focused_ = nullptr;
    onEndEdit.Invoke(text_);
}

bool InputField::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::Awake() {
    typed_ = Input::OnTextInput().Subscribe([this](const std::string& typed) {
        if (IsFocused() && IsInteractable()) SetText(text_ + typed);
    });
    keys_ = Input::OnKeyDown().Subscribe([this](const KeyEvent& key) {
        if (!IsFocused()) return;
        if (key.name == "Backspace") SetText(DropLastCharacter(text_));
        if (key.name == "Return" || key.name == "Escape") Blur();
    });
    Refresh();
}

void InputField::OnDisable() {
    Blur();
}

void InputField::Refresh() {
    if (Label* label = textComponent.Get()) label->SetText(text_);
    if (Label* hint = placeholder.Get()) hint->GetNode()->SetActive(text_.empty());
}

}  // namespace lantern
