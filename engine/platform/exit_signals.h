#pragma once
// SIGINT and SIGTERM end the program the way closing its window does.  The handler only
// notes the signal; the frame loop sees it at its next poll and ends on the main thread,
// where the saves in flight are drained and the log is closed.  The handler is armed
// once: a second signal while that runs takes the default action and ends the process at
// once (the slot files stay readable: every write replaces a file atomically).
namespace lantern {

class ExitSignals {
public:
    // Installs the handler for both signals (again after Restore) and forgets a signal
    // received before.
    static void Install();
    // Puts the default action back.
    static void Restore();
    // The signal received since Install, or 0.  Safe from any thread.
    static int Received();
    // "SIGINT", "SIGTERM" or the number.
    static const char* Name(int signal);
};

}  // namespace lantern
