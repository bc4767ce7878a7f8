#include "game/scenes/party_links_binding.h"

#include "engine/resources/resources.h"
#include "game/party/party_links.h"
#include "game/presentation/event_panel_controller.h"
#include "game/services/audio_manager.h"

namespace lantern {

std::string PartyLinksBinding::AttributeIconPath(std::string_view attribute) {
    if (attribute.empty()) return {};
    std::string path = ATTRIBUTE_ICON_FOLDER + std::string(attribute);
    return Resources::FindPicture(path) ? path : std::string();
}

void PartyLinksBinding::Awake() {
    // Each hook looks its partner up on every call: the panel and the audio manager may
    // come and go (the audio manager outlives scenes) and a stale pointer must never stay.
    PartyLinks::currentEventId = []() -> std::optional<std::string> {
        const EventPanelController* panel = EventPanelController::Instance();
        if (!panel || panel->CurrentEventID().empty()) return std::nullopt;
        return panel->CurrentEventID();
    };
    PartyLinks::attributeIcon = [](std::string_view attribute) {
        return AttributeIconPath(attribute);
    };
    PartyLinks::playSfx = [](std::string_view sound) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(std::string(sound));
    };
}

void PartyLinksBinding::OnDestroy() {
    PartyLinks::Reset();
}

}  // namespace lantern
