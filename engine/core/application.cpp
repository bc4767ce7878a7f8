#include "engine/core/application.h"

#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace lantern {
namespace {
// Atomic: a signal handler or another thread may ask as well as the main thread.
std::atomic<bool> quitRequested{false};
std::atomic<const char*> refusedBy{nullptr};
std::atomic<int> refusals{0};
}  // namespace

void Application::Quit() {
    if (const char* who = refusedBy.load()) {
        ++refusals;
        Log::Info(std::string("Quit refused: ") + who + " is running");
        return;
    }
    if (!quitRequested.exchange(true)) Log::Info("应用程序退出");
}

bool Application::IsQuitRequested() {
    return quitRequested.load();
}

void Application::ClearQuitRequest() {
    quitRequested = false;
}

void Application::RefuseQuit(const char* who) {
    refusedBy = who;
}

void Application::AllowQuit() {
    refusedBy = nullptr;
}

int Application::RefusedQuitCount() {
    return refusals.load();
}

}  // namespace lantern
