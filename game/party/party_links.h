#pragma once
// What the party views read from other subsystems: the open event's id (event panel),
// the attribute icons (attribute icon table) and sound effects (audio manager).  They
// are reached through these hooks, which those subsystems set while they live, so the
// party builds and is tested without them.  An unset hook reads as "not there".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

struct PartyLinks {
    // EventPanelController.CurrentEventID; unset or none when no event panel exists.
    static inline std::function<std::optional<std::string>()> currentEventId;
    // AttributeIconConfig.GetIcon: the picture path of an attribute's icon, empty when the
    // table has none.  Unset when no icon table is configured.
    static inline std::function<std::string(std::string_view attribute)> attributeIcon;
    // AudioManager.PlaySFX with a sound resource path; unset without an audio manager.
    static inline std::function<void(std::string_view sound)> playSfx;

    static std::optional<std::string> CurrentEventId() {
        return currentEventId ? currentEventId() : std::nullopt;
    }
    static bool HasAttributeIcons() { return static_cast<bool>(attributeIcon); }
    static std::string AttributeIcon(std::string_view attribute) {
        return attributeIcon ? attributeIcon(attribute) : std::string();
    }
    static void PlaySfx(std::string_view sound) {
        if (playSfx && !sound.empty()) playSfx(sound);
    }
    static void Reset() {
        currentEventId = nullptr;
        attributeIcon = nullptr;
        playSfx = nullptr;
    }
};

}  // namespace lantern
