#include "engine/platform/exit_signals.h"

#include <csignal>
#include <initializer_list>

namespace lantern {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteExitSignal(int signal) {
    received = signal;
}

void Handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for input is cut short, so the loop sees the signal at once.
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void ExitSignals::Install() {
    received = 0;
    for (int signal : {SIGINT, SIGTERM})
        Handle(signal, NoteExitSignal, SA_RESETHAND);
}

void ExitSignals::Restore() {
    for (int signal : {SIGINT, SIGTERM})
        Handle(signal, SIG_DFL, 0);
}

int ExitSignals::Received() {
    return received;
}

const char* ExitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace lantern
