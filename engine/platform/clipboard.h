#pragma once
// The system clipboard's text.  The SDL back end puts its clipboard behind it; without a
// window (headless runs, tests) the text is kept in the process, so copying still works
// and can be checked.  Main thread only.
#include <functional>
#include <string>

namespace lantern {

class Clipboard {
public:
    struct Backing {
        std::function<bool(const std::string&)> setText;  // false when the system refused
        std::function<std::string()> getText;
    };

    // False (logged) when the system clipboard refused the text.
    static bool SetText(const std::string& text);
    static std::string GetText();

    // The back end's clipboard; an empty backing returns to the in-process one.
    static void UseBacking(Backing backing);
};

}  // namespace lantern
