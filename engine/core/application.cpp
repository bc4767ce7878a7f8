#include "engine/core/application.h"

#include <atomic>

#include "engine/core/log.h"

namespace lantern {
namespace {
// Atomic: a signal handler or another thread may ask as well as the main thread.
std::atomic<bool> quitRequested{false};
}  // namespace

void Application::Quit() {
    if (!quitRequested.exchange(true)) Log::Info("应用程序退出");
}

bool Application::IsQuitRequested() {
    return quitRequested.load();
}

void Application::ClearQuitRequest() {
    quitRequested = false;
}

}  // namespace lantern
