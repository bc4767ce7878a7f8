#pragma once
// Application: the program's own request to end, as a quit button makes it.  The frame
// loop finishes the frame in which it was asked, then tears the scene tree down (so
// every manager's destruction runs: saves still being written are drained) and returns
// normally, with exit code 0.  A fresh runtime starts with no request pending.
namespace lantern {

class Application {
public:
    static void Quit();
    static bool IsQuitRequested();
    // Forgets a pending request (a new runtime, a test).
    static void ClearQuitRequest();
};

}  // namespace lantern
