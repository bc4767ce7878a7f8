/*
 * Hands key and text events to subscribers at once and keeps the names of pressed keys until
 * EndFrame clears them, for code that polls instead. The events and the list are thread-local, so
 * a press raised on one thread is not seen on another.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <cctype>

namespace lantern {

Event<const KeyEvent&>& Input::OnKeyDown() {
    thread_local Event<const KeyEvent&> event;
    return event;
}

Event<const std::string&>& Input::OnTextInput() {
    thread_local Event<const std::string&> event;
    return event;
}

void Input::RaiseKeyDown(const KeyEvent& event) {
    // Noted before the subscribers run, so a handler that polls GetKeyDown already finds this key.
    if (!event.repeat) pressed_.push_back(event.name);
    OnKeyDown().Invoke(event);
}

void Input::RaiseTextInput(const std::string& text) {
    OnTextInput().Invoke(text);
}

bool Input::GetKeyDown(std::string_view name) {
    auto same = [name](const std::string& key) {
        return std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    };
    return std::any_of(pressed_.begin(), pressed_.end(), same);
}

void Input::EndFrame() {
    pressed_.clear();
}

}  // namespace lantern
