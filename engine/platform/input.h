#pragma once
// Keyboard input for components.  The back end (or a script) raises key-down and text
// events; components subscribe, or poll GetKeyDown during the frame after the press.
// Key names are SDL's: "F1", "Space", "Return", "Escape", "A"…
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace lantern {

struct KeyEvent {
    std::string name;
    bool alt = false, ctrl = false, shift = false;
    bool repeat = false;
};

class Input {
public:
    static Event<const KeyEvent&>& OnKeyDown();
    // UTF-8 text typed by the user (after the keyboard layout and input method).
    static Event<const std::string&>& OnTextInput();

    static void RaiseKeyDown(const KeyEvent& event);
    static void RaiseTextInput(const std::string& text);

    // True when the key went down since the last EndFrame.  Names compare ignoring case.
    static bool GetKeyDown(std::string_view name);
    // The back end calls this after each frame.
    static void EndFrame();

    // Whether a Ctrl key is held down now (a reader skips seen text while it is).  The
    // back end sets it from the keyboard's state every frame; headless runs set it.
    static bool IsCtrlHeld() { return ctrlHeld_; }
    static void SetCtrlHeld(bool held) { ctrlHeld_ = held; }

private:
    static inline thread_local std::vector<std::string> pressed_;
    static inline thread_local bool ctrlHeld_ = false;
};

}  // namespace lantern
