/*
 * Sends copied and pasted text to the installed backing, or to a string held in this process where
 * the backing's function is empty.
 */
#include "engine/platform/clipboard.h"

#include "engine/core/log.h"

namespace lantern {

namespace {
struct ClipboardState {
    Clipboard::Backing backing;
    std::string localText;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    ClipboardState& state = State();
    // Each function is tested on its own, so a backing must supply both or neither for a paste to
    // return what was copied.
    if (!state.backing.setText) {
        state.localText = text;
        return true;
    }
    if (state.backing.setText(text)) return true;
    Log::Warning("The clipboard did not take the text");
    return false;
}

std::string Clipboard::GetText() {
    ClipboardState& state = State();
    return state.backing.getText ? state.backing.getText() : state.localText;
}

void Clipboard::UseBacking(Backing backing) {
    State().backing = std::move(backing);
}

}  // namespace lantern
