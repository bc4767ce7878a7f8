/*
 * Installs the key dispatcher and registers an Escape fallback for as long as the component lives.
 * The settings opener is looked up at each press, so it may appear or vanish later.
 */
#include "game/services/desktop_keys.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/key_shortcut.h"
#include "game/core/collaborator.h"
#include "game/core/settings_opener.h"

namespace lantern {

DesktopKeys* DesktopKeys::CreateProcessWide() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // Reusing the existing component keeps repeated calls from registering a second fallback.
    if (auto* existing = runtime->PersistentRoot()->GetComponentInChildren<DesktopKeys>())
        return existing;
    return runtime->PersistentRoot()->AddChild("DesktopKeys")->AddComponent<DesktopKeys>();
}

void DesktopKeys::Awake() {
    KeyDispatcher::Install();
    escapeFallback_ = KeyDispatcher::AddFallback(KeyShortcut::CANCEL_KEY, [] {
        if (SettingsOpener* opener = Collaborator<SettingsOpener>::Get()) opener->OpenSettings();
    });
}

void DesktopKeys::OnDestroy() {
    // Uses the id kept from Awake.
    KeyDispatcher::RemoveFallback(escapeFallback_);
}

}  // namespace lantern
