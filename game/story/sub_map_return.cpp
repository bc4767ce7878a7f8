/*
 * Shows a button while a map other than the world map is current, and sends its click to the map
 * navigator.
 */
#include "game/story/sub_map_return.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/core/collaborator.h"
#include "game/story/game_session.h"
#include "game/story/story_collaborators.h"

namespace lantern {

void SubMapReturn::Start() {
    if (Button* b = button.Get()) {
        b->AddListener(*this, [this] {
            if (MapNavigator* maps = PartnerOf<MapNavigator>(GetNode())) maps->ReturnToWorld();
        });
    }
    // Sets the button's visibility at once instead of leaving it as built until the next update.
    Update();
}

void SubMapReturn::Update() {
    Button* b = button.Get();
    if (!b) return;
    const MapNavigator* maps = PartnerOf<MapNavigator>(GetNode());
    b->GetNode()->SetActive(maps && maps->GetCurrentMapRoot() && !maps->IsInWorldMap());
}

}  // namespace lantern
