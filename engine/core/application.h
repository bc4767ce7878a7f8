#pragma once
// Application: the program's own request to end, as a quit button makes it.  The frame
// loop finishes the frame in which it was asked, then ends the way every way out ends
// (app_lifecycle.h: saves still being written are drained, the log closed), with exit code
// 0.  A fresh runtime starts with no request pending.
//
// An unattended run that presses buttons at random (a scripted soak) refuses requests
// for as long as it plays: the button still does all it does before asking, and the run
// goes on.  Closing the window and SIGINT/SIGTERM are the back end's, not requests, so
// they still end such a run.
namespace lantern {

class Application {
public:
    static void Quit();
    static bool IsQuitRequested();
    // Forgets a pending request (a new runtime, a test).
    static void ClearQuitRequest();

    // From here on a request is logged as refused, naming `who` (a string that lives as
    // long as the program, a literal), and changes nothing; AllowQuit ends that.
    static void RefuseQuit(const char* who);
    static void AllowQuit();
    // How many requests were refused since the process started.
    static int RefusedQuitCount();
};

}  // namespace lantern
